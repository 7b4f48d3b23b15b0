#pragma once
// The mediation core: one persistent component that runs the start-up chain (privacy consent,
// the identifier exchange with the product server, the mediation network's start), paces
// interstitials with a timer, serves banner, interstitial and rewarded requests, and turns the
// network's events into its own static events.
//
// The chain: Initialize adds the consent component, which calls StartMediation once consent is
// settled; StartMediation runs FetchMediationData (the identifier exchange), whose success
// runs InitializeMediation (key, consent and audience to the network, init, then the AdMob,
// analytics and cross-promotion starts). The network's
// initialisation-completed event makes the core initialised and loads a banner and an
// interstitial.
//
// Beyond the original design: a new pacing timer replaces a running one (two would open the
// gate early); an interstitial request while a delayed show is pending is refused; a chain
// that runs again subscribes the network's events once, not twice; the chain never touches
// the time scale (the consent dialogue restores what it changed itself); a video asked for
// before the house-ads service is ready is the service's one deferred showing, so hiding the
// video (also before readiness), a showing or a change of scene away from the main menu ends
// it instead of letting it show in a later scene on each download.
//
// Log lines go through SharedUtils::ShowMessage_Kesh / ShowError_Kesh. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/monetisation/mediation/CrossPromoService.h"
#include "src/shared/AdTypes.h"
#include "src/shared/PlacementNames.h"

namespace Platform::IronSource {
class IronSourceAgent;
}

namespace ZelvoInteractive::Plexa {

class Kesh_PrivacyConsent;
class Kesh_GameAnalytics;
class Kesh_AdMob;

class Plexa : public Engine::Component {
  public:
    // The one core; null until the first one wakes (and after it is destroyed).
    static Plexa* Instance();

    // ---- fields ----
    // The user's consent as passed to the networks.
    bool ConsentGiven = false;
    // Network interstitials opened since start.
    int32_t ImpressionCount = 0;

    // ---- static events ----
    static inline Engine::Event<> OnMediationInitialized;
    static inline Engine::Event<> OnBannerAdLoadEvent;
    static inline Engine::Event<> OnInterstitialAdReadyEvent;
    static inline Engine::Event<> OnInterstitialAdOpenEvent;
    static inline Engine::Event<> OnInterstitialAdCloseEvent;
    static inline Engine::Event<> OnRewardedVideoLoadEvent;
    static inline Engine::Event<> OnRewardedVideoOpenEvent;
    static inline Engine::Event<> OnRewardedVideoCompleteEvent;

    // ---- start-up and state ----
    void Initialize();
    // True once Initialize ran and the network reported its initialisation.
    bool IsInitialized() const { return isStarted && isInitialized; }
    void StartMediation();
    void SetGDPRConsent();
    bool IsConsentRequired();
    void ShowConsentDialogue();
    void HideConsentDialogue();
    void ResetAdTimer();
    static bool CanShowAd();

    // ---- network ads ----
    void RequestBanner();
    bool IsBannerAvailable() const { return isBannerLoaded; }
    void ShowBanner();
    void HideBanner(bool hideAll);
    void ShowMRECBanner();
    void HideMRECBanner();
    void RequestInterstitial();
    bool IsInterstitialAvailable();
    bool ShowInterstitial(bool forced);
    // The placement the facade asked the next interstitial (network or house) for, kept for
    // the state dump.
    void NoteInterstitialPlacement(Shared::PlacementNames placement) {
        interstitialPlacement_ = placement;
    }
    std::optional<Shared::PlacementNames> InterstitialPlacement() const {
        return interstitialPlacement_;
    }
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();

    // ---- house ads (the cross-promotion service) ----
    // True once the service exists and reported readiness; otherwise nudges it to start.
    bool IsCrossPromoInitialized();
    void ShowCrosspromoIcon();
    void HideCrosspromoIcon();
    void ShowCrosspromoBanner();
    void HideCrosspromoBanner();
    // True when the service was asked to show the view and built it.
    bool ShowCrosspromoInterstitial();
    bool ShowCrosspromoInterstitialVideo();
    void ShowCrosspromoVideo();
    void HideCrosspromoVideo();
    void ShowCrosspromoVideoWithPosition(float PosX, float PosY);
    bool ShowCrosspromoNativeAd();
    void HideCrosspromoNativeAd();
    bool ShowCrosspromoNativeAdWithPosition(float PosX, float PosY);
    bool ShowCrosspromoNativeVideoAd();
    void HideCrosspromoNativeVideoAd();
    bool ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY);
    void DestroyCrossPromo(Shared::AdTypes adtype);
    // Whether the service has a view of that kind on screen (for the state dump).
    bool IsCrossPromoAdShown(Shared::AdTypes adtype) const {
        return _ZelvoAds && _ZelvoAds->IsAdShown(adtype);
    }

    // ---- analytics ----
    // Forwarded to each analytics back-end the core holds; level indexes go on as text.
    void SceneLoadEvent(std::string_view LevelName);
    void SceneLoadEvent(std::string_view LevelName, int32_t LevelIndex);
    void LevelStartEvent(int32_t LevelIndex);
    void LevelWinEvent(int32_t LevelIndex);
    void LevelFailedEvent(int32_t LevelIndex);
    void CrossPromoAdDisplayed(Shared::AdTypes adType, std::string_view ApplicationName);
    void CrossPromoAdClicked(Shared::AdTypes adType, std::string_view ApplicationName);

    // ---- re-raisers for adapters ----
    void OnInterstitialAdClosedEvent();
    void RewardedVideoLoadedEvent();
    void RewardedVideoEvent();

    // ---- state for the state dump and tests ----
    bool IsStarted() const { return isStarted; }
    bool IsInitializedFlag() const { return isInitialized; }
    bool CanShowAdFlag() const { return canShowAd; }
    float AdTimer() const { return adTimer; }
    const std::string& MediationKey() const { return MED_KEY; }
    // Seconds of real time until the pacing timer opens the gate; 0 when none runs.
    double PacingSecondsLeft() const;
    Kesh_PrivacyConsent* Privacy() const;
    Kesh_AdMob* AdMob() const;

    // ---- lifecycle ----
    void Wake() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

  private:
    // The mediation network's agent of this core's runtime.
    Platform::IronSource::IronSourceAgent& Network() const;
    Engine::Routine FetchMediationData();
    Engine::Routine PacingTimer();
    Engine::Routine DelayedInterstitial();
    void InitializeMediation();
    void ChooseMediationKey();
    void PassConsentAndAudience();
    void SubscribeInitialization();
    void SubscribeAdEvents();
    void Unsubscribe();
    void OnSdkInitialized();
    void InitializeAdMob();
    void InitializeAnalytics();
    void InitializeCrossPromo();
    void OnCrossPromoInitialized();
    bool ShowHouseInterstitial(bool ready, bool (CrossPromoService::*show)());
    void UnsubscribeCrossPromo();

    std::string MED_KEY;
    bool isBannerLoaded = false;
    bool isInterstitialLoaded = false;
    bool isRewardedVideoAvailable = false;
    float adTimer = 0;
    bool canShowAd = false;
    bool isInitialized = false;
    bool isStarted = false;
    Engine::Ref<Kesh_PrivacyConsent> _Privacy;
    Engine::Ref<Kesh_GameAnalytics> _GameAnalytics;
    Engine::Ref<Kesh_AdMob> _AdMob;
    Engine::Ref<CrossPromoService> _ZelvoAds;
    bool isCrosspromoInitialized = false;

    // A later copy of the core that is going away; it does nothing.
    bool duplicate_ = false;
    Engine::RoutineId fetchRoutine_ = 0;
    Engine::RoutineId pacingRoutine_ = 0;
    double pacingEnds_ = 0;
    bool interstitialPending_ = false;
    std::optional<Shared::PlacementNames> interstitialPlacement_;
    // Handlers this core added to the network's events, each removed exactly once.
    Engine::CallbackId initHandler_ = 0;
    std::vector<std::function<void()>> removers_;
    // The service's ready handler; 0 when not subscribed.
    Engine::CallbackId crossPromoReadyHandler_ = 0;

    static inline Engine::Ref<Plexa> instance_;
};

}  // namespace ZelvoInteractive::Plexa
