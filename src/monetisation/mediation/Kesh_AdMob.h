#pragma once
// The AdMob adapter: the mediation core adds it to its own object during start-up and calls
// Initialize. From then on it keeps the medium rectangle loaded (hidden until the core shows
// it, for the loading screen) and the app-open ad, which it shows by itself at the first load
// of a run and on every return to the foreground while a loaded one is under 4 hours old. It
// also offers a banner, an interstitial and a rewarded video, which report to the core.
//
// Every request carries "npa" = "0" with consent and "1" without. In test mode the rectangle
// and app-open units become Google's public test units, on the adapter's own copy of the
// units, so a later identifier exchange neither undoes that nor is undone by it. Times come
// from the ad kits' wall clock (AdKitClock). All log lines start with "AdMob: " and go
// through SharedUtils::ShowMessage_Kesh. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/admob/MobileAds.h"
#include "src/monetisation/mediation/KeshRecords.h"

namespace ZelvoInteractive::Plexa {

class Kesh_AdMob : public Engine::Component {
  public:
    using BannerView = Platform::AdMob::BannerView;
    using FullScreenAd = Platform::AdMob::FullScreenAd;

    AdMobAdUnits adUnits;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> mrecBannerView;
    std::shared_ptr<FullScreenAd> interstitialAd;
    std::shared_ptr<FullScreenAd> rewardedAd;
    std::shared_ptr<FullScreenAd> appOpenAd;
    // How long a loaded app-open ad may be shown, in seconds. (The kit's own name.)
    static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;  // NOLINT(readability-identifier-naming)
    // Wall-clock seconds: the current app-open ad's load time plus APPOPEN_TIMEOUT.
    double appOpenExpireTime = 0;
    bool openAdShownAtfirstStart = false;
    bool IsBannerAdShowing() const { return isBannerAdShowing; }

    Engine::Event<> OnInitialized;
    Engine::Event<> OnBannerLoadSuccessful;
    Engine::Event<> OnBannerLoadFailed;

    static constexpr const char* prefix = "AdMob: ";  // NOLINT(readability-identifier-naming)

    void Initialize();

    void RequestMRECBanner();
    bool IsMRECAvailable();
    void ShowMRECBanner();
    void HideMRECBanner();
    void DestroyMRECBanner();

    void RequestBanner();
    void HideBanner();

    void RequestInterstitial();
    bool IsInterstitialAvailable();
    void ShowInterstitial();

    void RequestRewardedVideo();
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();

    void RequestAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();

    void OnDestroy() override;

  private:
    bool isBannerAdShowing = false;  // NOLINT(readability-identifier-naming)
    Engine::CallbackId appStateHandler_ = 0;

    void OnAppStateChanged(Platform::AdMob::AppState state);
    void UseTestUnits();
    std::shared_ptr<BannerView> MakeView(const std::string& unit, Platform::AdMob::AdSize size,
                                         Platform::AdMob::AdPosition position,
                                         const std::string& kind, bool hideOnLoad);
    void OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad);
    void OnRewardedLoaded(std::shared_ptr<FullScreenAd> ad);
    void OnAppOpenLoaded(std::shared_ptr<FullScreenAd> ad);
    double Now() const;
};

}  // namespace ZelvoInteractive::Plexa
