#pragma once
// The mediation network's single agent object, with a substitute network of our own behind
// it: no ad account and no traffic, but the documented operations and events in the
// documented orders, with configurable delays and fill (SubstituteSettings), and a plain
// placeholder panel (platform/adplaceholder) wherever a real network would show an ad.
//
//   IronSourceAgent& agent = IronSourceAgent::Agent();
//   agent.InterstitialReady.Add([](const IronSourceAdInfo& info) { ... });
//   agent.init(key);         // later: InitializationCompleted
//   agent.loadInterstitial(); // later: InterstitialReady (unless the fill leaves it out)
//   agent.showInterstitial(); // InterstitialOpened, then InterstitialClosed when closed
//
// Every event is raised on the main thread from the frame loop (the input phase, where the
// engine's other outside events land), never from inside the operation that caused it, and
// never earlier than its delay of real time. A network without a fill for a kind simply never
// raises its ready event, except banners, whose load fails with an error.
//
// Orders: init → InitializationCompleted → RewardedAvailable (RewardedUnavailable without a
// fill); loadBanner → BannerLoaded or BannerLoadFailed; displayBanner →
// BannerScreenPresented, ImpressionSuccess; loadInterstitial → InterstitialReady;
// showInterstitial → InterstitialOpened, ImpressionSuccess, ... InterstitialClosed once the
// placeholder is closed; showRewardedVideo → RewardedOpened, ImpressionSuccess, Rewarded
// after the video's length; closing it → RewardedAvailable once the next one has loaded.
//
// One agent per runtime; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/adclock/DelayedActions.h"
#include "platform/ironsource/IronSourceTypes.h"
#include "platform/ironsource/SubstituteSettings.h"
#include "platform/services/PlatformServices.h"

namespace Platform::IronSource {

// What the network has on screen.
enum class ShownAd { None, Interstitial, RewardedVideo };

class IronSourceAgent : public Engine::RuntimeService {
  public:
    explicit IronSourceAgent(Engine::Runtime& runtime);

    // The agent of the current runtime.
    static IronSourceAgent& Agent();

    // ---- operations, in the order of first use ----
    // The network's own call names, which the mediation code is written against.
    // NOLINTBEGIN(readability-identifier-naming)
    void setConsent(bool consent);
    void setMetaData(const std::string& key, const std::string& value);
    void validateIntegration();
    void init(const std::string& appKey);
    void launchTestSuite();
    void loadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position);
    void displayBanner();
    void hideBanner();
    void loadInterstitial();
    void showInterstitial();
    bool isRewardedVideoAvailable() const { return rewardedAvailable_; }
    void showRewardedVideo();
    void onApplicationPause(bool paused);
    // NOLINTEND(readability-identifier-naming)

    // ---- events ----
    Engine::Event<> InitializationCompleted;
    Engine::Event<const IronSourceImpressionData&> ImpressionSuccess;
    Engine::Event<const IronSourceAdInfo&> BannerLoaded;
    Engine::Event<const IronSourceAdInfo&> BannerScreenPresented;
    Engine::Event<const IronSourceError&> BannerLoadFailed;
    Engine::Event<const IronSourceAdInfo&> InterstitialReady;
    Engine::Event<const IronSourceAdInfo&> InterstitialOpened;
    Engine::Event<const IronSourceAdInfo&> InterstitialClosed;
    Engine::Event<const IronSourceAdInfo&> RewardedAvailable;
    Engine::Event<const IronSourceAdInfo&> RewardedOpened;
    Engine::Event<> RewardedUnavailable;
    Engine::Event<const IronSourcePlacement&, const IronSourceAdInfo&> Rewarded;

    // ---- the substitute's configuration ----
    // The settings asset, read on first use, with the fill override applied.
    const SubstituteSettings& Settings();
    // Replaces the settings (bad values fall back to their defaults with a warning).
    void Configure(SubstituteSettings settings);
    // Overrides the fill of the settings asset (the game's --ads-fill flag).
    void SetFill(AdFill fill);
    AdFill Fill();

    // ---- what the network was told and what it shows, for the state dump and tests ----
    std::optional<bool> Consent() const { return consent_; }
    const std::vector<std::pair<std::string, std::string>>& MetaData() const { return metaData_; }
    bool IntegrationValidated() const { return integrationValidated_; }
    const std::string& AppKey() const { return appKey_; }
    bool IsInitialized() const { return initialized_; }
    bool TestSuiteLaunched() const { return testSuiteLaunched_; }
    bool IsPaused() const { return paused_; }
    bool IsBannerLoaded() const { return bannerLoaded_; }
    bool IsBannerDisplayed() const;
    bool IsInterstitialReady() const { return interstitialReady_; }
    ShownAd Shown() const;

  private:
    using Action = std::function<void()>;

    void After(float seconds, Action action);
    void RaiseDue();
    bool Refused(const char* operation);
    IronSourceAdInfo Info(const char* adUnit) const;
    void RaiseImpression(const IronSourceAdInfo& info);
    void RemoveView(Engine::Ref<Engine::SceneObject>& view);

    void CompleteBannerLoad(unsigned ticket);
    void LoadRewarded();
    void OpenInterstitial();
    void CloseInterstitial();
    void OpenRewarded();
    void GrantReward(unsigned ticket);
    void CloseRewarded();

    Engine::Runtime& runtime_;
    // Due by real time.
    DelayedActions pending_;

    std::optional<SubstituteSettings> settings_;
    std::optional<AdFill> fillOverride_;

    std::optional<bool> consent_;
    std::vector<std::pair<std::string, std::string>> metaData_;
    bool integrationValidated_ = false;
    std::string appKey_;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool testSuiteLaunched_ = false;
    bool paused_ = false;

    // Tickets tell a pending completion whether it still belongs to the latest request.
    unsigned bannerTicket_ = 0;
    bool bannerLoaded_ = false;
    IronSourceBannerPosition bannerPosition_ = IronSourceBannerPosition::BOTTOM;
    Engine::Ref<Engine::SceneObject> bannerView_;

    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;
    unsigned rewardedTicket_ = 0;
    bool rewardGranted_ = false;
    // Between a show and its opened event, so a second show cannot start a second ad.
    bool opening_ = false;
    Engine::Ref<Engine::SceneObject> fullScreenView_;
    ShownAd fullScreenKind_ = ShownAd::None;
};

inline const bool kIronSourceAgentRegistered =
    RegisterPlatformService<IronSourceAgent>(PlatformService::IronSource);

}  // namespace Platform::IronSource
