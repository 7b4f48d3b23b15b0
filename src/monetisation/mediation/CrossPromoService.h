#pragma once
// What the mediation core asks of the cross-promotion service (ZelvoAds): its start, its
// readiness flags, its show and destroy calls and its two events.
//
// The service is a component on the core's scene object. The core cannot include the
// cross-promotion library, which sits beside it and reports back to it, so that library (or
// whoever wires the game together) registers a Factory for the current runtime; the core
// calls it once, when its start-up chain reaches the house ads. Without a registration every
// house-ad request finds the service absent and does nothing.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/shared/AdTypes.h"

namespace Engine {
class SceneObject;
}

namespace ZelvoInteractive::Plexa {

class CrossPromoService : public Engine::Component {
  public:
    // Adds the service to the given object (the core's) and returns it.
    using Factory = std::function<CrossPromoService*(Engine::SceneObject& coreObject)>;
    // For the current runtime; an empty factory takes the registration away.
    static void RegisterFactory(Factory factory);
    // Adds the service through the registered factory; null when none is registered.
    static CrossPromoService* Create(Engine::SceneObject& coreObject);

    // Starts the service; it ignores repeated calls.
    virtual void Initialize() = 0;

    // Readiness flags, kept by the service: an ad of that kind is downloaded and can show.
    bool isInterstitialAdReady = false;
    bool isInterstitialVideoAdReady = false;
    bool isNativeAdReady = false;
    bool isNativeVideoAdReady = false;

    virtual void ShowIconAd() = 0;
    virtual void ShowBannerAd() = 0;
    // False when the view could not be built (no promo message, a missing file), so the
    // caller can fall back to a network interstitial.
    virtual bool ShowInterstitialAd() = 0;
    virtual bool ShowInterstitialVideoAd() = 0;
    virtual void ShowVideoAd() = 0;
    virtual void ShowVideoWithPosition(float PosX, float PosY) = 0;
    virtual void ShowNativeAd() = 0;
    virtual void ShowNativeAdWithPosition(float PosX, float PosY) = 0;
    virtual void ShowNativeVideoAd() = 0;
    virtual void DestroyAd(Shared::AdTypes adtype) = 0;
    // Whether a view of that kind is on screen now (for the state dump).
    virtual bool IsAdShown(Shared::AdTypes adtype) const = 0;

    // Raised once the service is ready.
    virtual Engine::Event<>& OnAdsInitialized() = 0;
    // Raised whenever a video ad has been downloaded.
    virtual Engine::Event<>& OnVideoAdReady() = 0;

    // A video asked for while none can show: ShowVideoAd (without a place) runs as soon as one
    // has been downloaded. There is one such waiting showing, shared by the service and the
    // mediation core, so whatever ends it (a showing, DestroyAd(VIDEO), a change of scene)
    // ends it for every caller that asked; a second request while one waits adds nothing.
    void DeferVideoShow();
    void CancelDeferredVideoShow();
    bool IsVideoShowDeferred() const { return videoReadyHandler_ != 0; }

  private:
    Engine::CallbackId videoReadyHandler_ = 0;
};

}  // namespace ZelvoInteractive::Plexa
