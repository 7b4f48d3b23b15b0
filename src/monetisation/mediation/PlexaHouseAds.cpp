// The mediation core's side of house ads: it starts the cross-promotion service, learns that
// it is ready, and forwards show and hide requests, pacing house interstitials with the same
// gate as network ones.
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Plexa {

using Shared::AdTypes;
using Shared::SharedUtils;

void Plexa::InitializeCrossPromo() {
    if (_ZelvoAds) return;
    // A service already on the object (a chain that ran before, or one placed with the core)
    // is the one to use; adding a second would split the house ads between two inventories.
    _ZelvoAds = GetSceneObject().GetComponent<CrossPromoService>();
    if (!_ZelvoAds) {
        SharedUtils::ShowMessage_Kesh("Initializing Crosspromo!");
        _ZelvoAds = CrossPromoService::Create(GetSceneObject());
    }
    if (!_ZelvoAds) {
        Engine::Log::Info(
            "The cross-promotion service is not part of this build; house ads are not started");
        return;
    }
    crossPromoReadyHandler_ =
        _ZelvoAds->OnAdsInitialized().Add([this] { OnCrossPromoInitialized(); });
    _ZelvoAds->Initialize();
}

void Plexa::OnCrossPromoInitialized() {
    _ZelvoAds->OnAdsInitialized().Remove(crossPromoReadyHandler_);
    crossPromoReadyHandler_ = 0;
    isCrosspromoInitialized = true;
}

void Plexa::UnsubscribeCrossPromo() {
    if (!_ZelvoAds) return;
    _ZelvoAds->OnAdsInitialized().Remove(crossPromoReadyHandler_);
    crossPromoReadyHandler_ = 0;
    _ZelvoAds->CancelDeferredVideoShow();
}

bool Plexa::IsCrossPromoInitialized() {
    if (_ZelvoAds && isCrosspromoInitialized) return true;
    if (_ZelvoAds) _ZelvoAds->Initialize();
    return false;
}

// ---- icon and banner ------------------------------------------------------------------------

void Plexa::ShowCrosspromoIcon() {
    if (_ZelvoAds && IsCrossPromoInitialized()) _ZelvoAds->ShowIconAd();
}
void Plexa::HideCrosspromoIcon() {
    DestroyCrossPromo(AdTypes::ICON);
}
void Plexa::ShowCrosspromoBanner() {
    if (_ZelvoAds && IsCrossPromoInitialized()) _ZelvoAds->ShowBannerAd();
}
void Plexa::HideCrosspromoBanner() {
    DestroyCrossPromo(AdTypes::BANNER);
}

// ---- interstitials --------------------------------------------------------------------------

bool Plexa::ShowHouseInterstitial(bool ready, bool (CrossPromoService::*show)()) {
    if (!canShowAd) {
        // The house-ad message names the usual interval, whatever the timer is set to.
        SharedUtils::ShowMessage_Kesh("Cannot show crosspromo interstitial before 30 seconds !");
        return false;
    }
    // The service's own answer: a view it could not build is no ad on screen, so the
    // caller's fallback runs.
    return ready && ((*_ZelvoAds).*show)();
}

bool Plexa::ShowCrosspromoInterstitial() {
    if (!_ZelvoAds || !IsCrossPromoInitialized()) return false;
    return ShowHouseInterstitial(_ZelvoAds->isInterstitialAdReady,
                                 &CrossPromoService::ShowInterstitialAd);
}

bool Plexa::ShowCrosspromoInterstitialVideo() {
    if (!_ZelvoAds || !IsCrossPromoInitialized()) return false;
    return ShowHouseInterstitial(_ZelvoAds->isInterstitialVideoAdReady,
                                 &CrossPromoService::ShowInterstitialVideoAd);
}

// ---- video ----------------------------------------------------------------------------------

// A video asked for before the service is ready waits as the service's own deferred showing,
// not as one of the core's: so the service's removal of the video kind and its cancelling on
// a change of scene end it too, and it can never show in a scene that did not ask for it.
void Plexa::ShowCrosspromoVideo() {
    if (!_ZelvoAds) return;
    if (IsCrossPromoInitialized()) {
        _ZelvoAds->ShowVideoAd();
    } else {
        _ZelvoAds->DeferVideoShow();
    }
}

void Plexa::ShowCrosspromoVideoWithPosition(float PosX, float PosY) {
    if (!_ZelvoAds) return;
    if (IsCrossPromoInitialized()) {
        _ZelvoAds->ShowVideoWithPosition(PosX, PosY);
    } else {
        _ZelvoAds->DeferVideoShow();  // shown without a place, as a deferred showing is
    }
}

void Plexa::HideCrosspromoVideo() {
    DestroyCrossPromo(AdTypes::VIDEO);
}

// ---- native ---------------------------------------------------------------------------------

bool Plexa::ShowCrosspromoNativeAd() {
    if (!_ZelvoAds || !IsCrossPromoInitialized() || !_ZelvoAds->isNativeAdReady) return false;
    _ZelvoAds->ShowNativeAd();
    return true;
}

bool Plexa::ShowCrosspromoNativeAdWithPosition(float PosX, float PosY) {
    if (!_ZelvoAds || !IsCrossPromoInitialized() || !_ZelvoAds->isNativeAdReady) return false;
    _ZelvoAds->ShowNativeAdWithPosition(PosX, PosY);
    return true;
}

bool Plexa::ShowCrosspromoNativeVideoAd() {
    if (!_ZelvoAds || !IsCrossPromoInitialized() || !_ZelvoAds->isNativeVideoAdReady) return false;
    _ZelvoAds->ShowNativeVideoAd();
    return true;
}

// The service has no positioned native-video view; the positioned native view shows it.
bool Plexa::ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY) {
    if (!_ZelvoAds || !IsCrossPromoInitialized() || !_ZelvoAds->isNativeVideoAdReady) return false;
    _ZelvoAds->ShowNativeAdWithPosition(PosX, PosY);
    return true;
}

void Plexa::HideCrosspromoNativeAd() {
    DestroyCrossPromo(AdTypes::NATIVE);
}
void Plexa::HideCrosspromoNativeVideoAd() {
    DestroyCrossPromo(AdTypes::NATIVEVIDEO);
}

// ---- hiding ---------------------------------------------------------------------------------

void Plexa::DestroyCrossPromo(AdTypes adtype) {
    if (!_ZelvoAds) return;
    // A video still waiting for the service to be ready is hidden too: the screen that asked
    // for it has taken it back (the menu does as it goes), so it must not show later.
    if (adtype == AdTypes::VIDEO) _ZelvoAds->CancelDeferredVideoShow();
    if (IsCrossPromoInitialized()) _ZelvoAds->DestroyAd(adtype);
}

}  // namespace ZelvoInteractive::Plexa
