/*
 * Routes ad requests from the game to the mediation core. ShowAds looks up the placement's
 * settings and picks the network route, the house-ad route or the rotation between them; the
 * house-ad route tries a video, then an image, and ends in the network route. Calls reach the core
 * only after the guards, which write a warning when it is absent or not initialised. The one thing
 * held here is the registered counter access, in a per-runtime slot.
 */
#include "src/monetisation/mediation/AdsManager.h"

#include <string>
#include <utility>

#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/EnumNames.h"
#include "src/shared/RuntimeScoped.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Plexa {

using Ostrel::Settings::VrennSettings;
using Shared::NameOf;
using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::SharedUtils;

namespace {

// The slot holds a null pointer until a counter is registered, so the two helpers below test it
// before use.
std::shared_ptr<AdsManager::ConditionalCounter>& CounterSlot() {
    return Shared::RuntimeScoped<AdsManager::ConditionalCounter>::Slot();
}

// Falls back to 0 when there is no registration or it has no read function; 0 is a house-ad turn.
int32_t ReadCounter() {
    const auto& counter = CounterSlot();
    return counter && counter->read ? counter->read() : 0;
}

void StoreCounter(int32_t value) {
    if (const auto& counter = CounterSlot(); counter && counter->store) counter->store(value);
}

// The core is there and its network is initialised; the second check runs only if the
// first passed, so a missing core warns once.
bool Ready() {
    return AdsManager::IsKeshAvailable() && AdsManager::IsKeshInitialized();
}

// Ready, and house ads are on for the project.
bool CrossPromoReady() {
    // Ready comes first, so a missing or uninitialised core is warned about even when house ads
    // are off.
    return Ready() && VrennSettings::IsCrossPromoEnabled();
}

}  // namespace

// A registration with just one of the two functions is kept; ReadCounter and StoreCounter cope
// with the absent half.
void AdsManager::RegisterConditionalCounter(ConditionalCounter counter) {
    if (!counter.read && !counter.store) {
        CounterSlot().reset();
        return;
    }
    CounterSlot() = std::make_shared<ConditionalCounter>(std::move(counter));
}

// ---- guards ---------------------------------------------------------------------------------

bool AdsManager::IsKeshAvailable() {
    if (Plexa::Instance()) return true;
    SharedUtils::ShowWarning_Vrenn("Plexa Instance Not Available !");
    return false;
}

bool AdsManager::IsKeshInitialized() {
    // The core is tested again because this guard can be called on its own; with no core it gives
    // the same warning as with an uninitialised one.
    const Plexa* core = Plexa::Instance();
    if (core && core->IsInitialized()) return true;
    SharedUtils::ShowWarning_Vrenn("Plexa Instance Not Initialized !");
    return false;
}

// ---- interstitials --------------------------------------------------------------------------

bool AdsManager::ShowAds(PlacementNames placement) {
    // The lookup precedes both switches, so an undefined placement returns false even while ads
    // are turned off.
    const auto entry = VrennSettings::GetPlacementByName(placement);
    if (!entry) {
        SharedUtils::ShowWarning_Vrenn("Placement not defined for " + NameOf(placement) +
                                       " in VrennSettings !");
        return false;
    }
    if (!VrennSettings::IsAdvertisementsEnabled()) {
        SharedUtils::ShowWarning_Vrenn("Ads are turned off for this Project !");
        return true;
    }
    if (!entry->Use) {
        SharedUtils::ShowMessage_Vrenn("Ads are turned off for this Placement !");
        return true;
    }
    switch (entry->PlacementType) {
        case PlacementTypes::Both:
            ShowHouseAdvertisementConditional(entry->PlacementName);
            break;
        case PlacementTypes::CrossPromo:
            ShowHouseAdvertisement(entry->PlacementName);
            break;
        case PlacementTypes::Network:
            ShowAdvertisement(entry->PlacementName);
            break;
    }
    return true;
}

void AdsManager::ShowAdvertisement(PlacementNames placement) {
    if (!Ready()) return;
    SharedUtils::ShowMessage_Vrenn("Show Advertisement Called ----------> Placement Name : " +
                                   NameOf(placement));
    // Pacing and loading decide whether an ad shows; the caller has nothing to do either way.
    Plexa& core = *Plexa::Instance();
    // The placement is noted before the show call, which does not carry it.
    core.NoteInterstitialPlacement(placement);
    core.ShowInterstitial(false);
}

void AdsManager::ShowHouseAdvertisement(PlacementNames placement) {
    // With house ads off this returns silently and shows no network ad either; the fallback at the
    // end is for house ads that are on but cannot show.
    if (!VrennSettings::IsCrossPromoEnabled() || !Ready()) return;
    Plexa& core = *Plexa::Instance();
    core.NoteInterstitialPlacement(placement);
    // The banner is hidden only after the core reports a house ad as shown, so a refused attempt
    // leaves it on screen.
    if (core.ShowCrosspromoInterstitialVideo()) {
        HideBanner();
        SharedUtils::ShowMessage_Vrenn(
            "Show CrossPromo Interstitial Video Called ----------> Placement Name : " +
            NameOf(placement));
        return;
    }
    if (core.ShowCrosspromoInterstitial()) {
        HideBanner();
        SharedUtils::ShowMessage_Vrenn(
            "Show CrossPromo Interstitial Called ----------> Placement Name : " +
            NameOf(placement));
        return;
    }
    // Neither house ad could show, so the request becomes a network one under the same placement.
    ShowAdvertisement(placement);
}

// One call in six asks for a house ad: the counter runs 0 (fresh save), then 1..6 round and
// round, and 0 and 5 are the house-ad turns. It advances whatever the outcome.
void AdsManager::ShowHouseAdvertisementConditional(PlacementNames placement) {
    // This return and the next leave the counter untouched, so a call made with house ads off or
    // the core not ready uses up no turn.
    if (!VrennSettings::IsCrossPromoEnabled()) {
        ShowAdvertisement(placement);
        return;
    }
    if (!Ready()) return;
    const int32_t c = ReadCounter();
    // From a fresh save the values are 0, 1, 2, 3, 4, 5, 6, 1 and so on: calls 1, 6, 12 and 18 ask
    // for a house ad, the others for a network ad.
    if (c % 5 == 0) {
        ShowHouseAdvertisement(placement);
    } else {
        ShowAdvertisement(placement);
    }
    // Testing for 6 or more also brings a larger stored value back into the cycle: 40 is followed
    // by 1.
    StoreCounter(c >= 6 ? 1 : c + 1);
}

// ---- banners, rectangle and house-ad views ------------------------------------------------

void AdsManager::ShowBanner(PlacementNames placement) {
    if (!Ready()) return;
    SharedUtils::ShowMessage_Vrenn("Show Banner Called ----------> Placement Name : " +
                                   NameOf(placement));
    Plexa::Instance()->ShowBanner();
}

// Also called by ShowHouseAdvertisement, where the guards run a second time.
void AdsManager::HideBanner() {
    if (!Ready()) return;
    SharedUtils::ShowMessage_Vrenn("Hide Banner Called ---------->");
    Plexa::Instance()->HideBanner(true);
}

void AdsManager::ShowMRECBanner() {
    if (!Ready()) return;
    SharedUtils::ShowMessage_Vrenn("Show MREC Banner Called ----------> Placement Name : Default");
    Plexa::Instance()->ShowMRECBanner();
}

void AdsManager::HideMRECBanner() {
    if (!Ready()) return;
    SharedUtils::ShowMessage_Vrenn("Hide MREC Banner Called ---------->");
    Plexa::Instance()->HideMRECBanner();
}

void AdsManager::ShowCrosspromoIcon() {
    if (!CrossPromoReady()) return;
    SharedUtils::ShowMessage_Vrenn("Show Crosspromo Icon Called ---------->");
    Plexa::Instance()->ShowCrosspromoIcon();
}

// Hiding passes the same gate as showing, so with house ads off the core is not called.
void AdsManager::HideCrosspromoIcon() {
    if (!CrossPromoReady()) return;
    SharedUtils::ShowMessage_Vrenn("Hide Crosspromo Icon Called ---------->");
    Plexa::Instance()->HideCrosspromoIcon();
}

void AdsManager::ShowCrosspromoVideo() {
    if (!CrossPromoReady()) return;
    SharedUtils::ShowMessage_Vrenn("Show Crosspromo Video Called ---------->");
    Plexa::Instance()->ShowCrosspromoVideo();
}

void AdsManager::HideCrosspromoVideo() {
    if (!CrossPromoReady()) return;
    SharedUtils::ShowMessage_Vrenn("Hide Crosspromo Video Called ---------->");
    Plexa::Instance()->HideCrosspromoVideo();
}

// ---- analytics ------------------------------------------------------------------------------

void AdsManager::SceneLoadEvent(std::string_view sceneName) {
    // Writes no log line of its own, but the guards still warn when the core cannot take the
    // event.
    if (Ready()) Plexa::Instance()->SceneLoadEvent(sceneName);
}

void AdsManager::LevelStartEvent(int32_t level) {
    if (Ready()) Plexa::Instance()->LevelStartEvent(level);
}

}  // namespace ZelvoInteractive::Plexa
