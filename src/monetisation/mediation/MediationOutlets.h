#pragma once
// The mediation core's calls into the parts of the library that are not built yet: the AdMob
// adapter (medium rectangle included). (The cross-promotion service is created through
// CrossPromoService's registration.)
//
// The shipped outlets report each part absent with one log line, so the start-up chain runs
// its steps in order and goes on; the issues that build the parts connect them here and
// remove the outlets. Tests install outlets of their own to see the calls.
// One set per runtime; main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

namespace ZelvoInteractive::Plexa {

class Plexa;

class MediationOutlets {
  public:
    virtual ~MediationOutlets() = default;

    static MediationOutlets& Current();
    // Replaces the outlets for the current runtime (null puts the shipped ones back).
    static void Install(std::shared_ptr<MediationOutlets> outlets);

    // Adds a Kesh_AdMob to the core's object unless it has one, and initialises it.
    virtual void StartAdMob(Plexa& core);
    // Whether the AdMob adapter holds a medium-rectangle view; showing, hiding and asking the
    // adapter to load one.
    virtual bool HasMRECView();
    virtual void ShowMRECView();
    virtual void HideMRECView();
    virtual void RequestMREC();
};

}  // namespace ZelvoInteractive::Plexa
