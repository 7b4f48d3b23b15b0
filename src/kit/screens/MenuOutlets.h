#pragma once
// The main menu's call into the virtual store, which is not part of the game yet. The shipped
// outlet reports the store absent, so the menu writes its "not present" line; the store's
// arrival connects Vrenn_StoreManager::Instance()->OpenStore(StopTime) here and deletes the
// outlet. Tests install one of their own to see the call.
//
// One per runtime; main thread only.
#include <memory>

namespace ZelvoInteractive::Ostrel::Controllers {

class MenuOutlets {
  public:
    virtual ~MenuOutlets() = default;

    // The installed outlets of the current runtime, else the shipped ones.
    static MenuOutlets& Current();
    // Null puts the shipped ones back.
    static void Install(std::shared_ptr<MenuOutlets> outlets);

    // Opens the store over the menu; false when there is no store (or it is disabled).
    virtual bool OpenStore(bool StopTime);
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
