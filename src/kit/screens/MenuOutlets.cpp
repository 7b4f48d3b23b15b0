/*
 * Keeps one outlet object per runtime, creating the shipped one on demand, so that the menu's
 * store call can be redirected by a derived class.
 */
#include "src/kit/screens/MenuOutlets.h"

#include <utility>

#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Ostrel::Controllers {

MenuOutlets& MenuOutlets::Current() {
    std::shared_ptr<MenuOutlets>& slot = Shared::RuntimeScoped<MenuOutlets>::Slot();
    // Also refills the slot after Install was given null.
    if (!slot) slot = std::make_shared<MenuOutlets>();
    return *slot;
}

void MenuOutlets::Install(std::shared_ptr<MenuOutlets> outlets) {
    Shared::RuntimeScoped<MenuOutlets>::Slot() = std::move(outlets);
}

bool MenuOutlets::OpenStore(bool) {
    return false;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
