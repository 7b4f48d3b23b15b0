/*
 * Requests, shows and replaces the AdMob ads of the mediation core: a banner, a medium rectangle,
 * and interstitial, rewarded and app-open ads. Initialize has to come first, because it fills the
 * ad units that the requests read and starts the client, whose completion leads to the first
 * app-open and rectangle requests. The full-screen formats run in a cycle: a request loads an ad,
 * a loaded handler stores it and attaches its events, and closing it requests the next. Results
 * reach the core through Plexa::Instance(), which is tested for null at each use.
 */
#include "src/monetisation/mediation/Kesh_AdMob.h"

#include <charconv>
#include <utility>

#include "engine/core/Runtime.h"
#include "platform/adclock/AdKitClock.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Plexa {

using Platform::AdMob::AdError;
using Platform::AdMob::AdFormat;
using Platform::AdMob::AdPosition;
using Platform::AdMob::AdRequest;
using Platform::AdMob::AdSize;
using Platform::AdMob::AdValue;
using Platform::AdMob::AppState;
using Platform::AdMob::MobileAds;
using Shared::SharedUtils;

namespace {

void Say(const std::string& line) {
    SharedUtils::ShowMessage_Kesh(Kesh_AdMob::prefix + line);
}

// Asked anew at each banner, rectangle and app-open request, so a change of the switch counts from
// the next request on; views already made are not taken down by it.
bool AdsEnabled() {
    return Ostrel::Settings::VrennSettings::IsAdvertisementsEnabled();
}

// A fresh request: non-personalised ads unless the user consented.
AdRequest NewRequest() {
    const Plexa* core = Plexa::Instance();
    // A missing core counts as no consent, which gives "npa" the value "1". The request is built
    // for each load, so consent given later reaches the next load and not ads already fetched.
    const bool consent = core && core->ConsentGiven;
    return AdRequest{{{"npa", consent ? "0" : "1"}}};
}

// 1.0 as "1", 2.5 as "2.5": the shortest text that reads back as the same amount.
std::string Amount(double value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer. The
    // shortest form of a double takes at most 24 characters, so 32 leave room.
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

// The paid-event line, in the kit's own format (its closing parenthesis is missing there too).
void SayPaid(const std::string& what, const AdValue& value) {
    // The amount is printed in micros, without conversion: 1.5 units of the currency appear as
    // 1500000.
    Say(what + " received a paid event. (currency: " + value.currencyCode +
        ", value: " + std::to_string(value.valueMicros));
}

// The full-screen handlers every format shares, with the format's name in the lines.
void AttachFullScreenLines(Kesh_AdMob::FullScreenAd& ad, const std::string& what) {
    // `what` is captured by copy because the handlers run after this function has returned. They
    // use nothing of the Kesh_AdMob object, so they are added without it.
    ad.OnAdImpressionRecorded.Add([what] { Say(what + " recorded an impression."); });
    ad.OnAdClicked.Add([what] { Say(what + " recorded a click."); });
    ad.OnAdPaid.Add([what](const AdValue& value) { SayPaid(what, value); });
}

}  // namespace

// The app-open expiry is both set and tested with this clock, which keeps the two times on one
// scale.
double Kesh_AdMob::Now() const {
    return GetRuntime().Service<Platform::AdKitClock>().Now();
}

// ---- start ----------------------------------------------------------------------------------

void Kesh_AdMob::Initialize() {
    // The substitute client pauses nothing and raises every event on the main thread already,
    // so the real client's two switches for that have no counterpart here; nor has the request
    // configuration with child-directed treatment "unspecified" (IronSource carries the
    // audience flags).
    adUnits = KeshSettings::GetAdmobAdUnits().value_or(AdMobAdUnits{});
    // Has to follow the assignment above, which would otherwise overwrite the test units.
    if (KeshSettings::GetTestMode()) UseTestUnits();
    MobileAds::Client().Initialize([this] {
        Say("Initialization complete.");
        // The follow-up goes through CallLater with no delay and does not run directly in the
        // client's completion callback. Listeners of OnInitialized hear of the start before the
        // first two requests go out.
        CallLater(0, [this] {
            OnInitialized.Invoke();
            RequestAppOpenAd();
            RequestMRECBanner();
        });
    });
    // Keeps a second Initialize from subscribing twice, which would handle each return to the
    // foreground two times. Zero stands for "not subscribed".
    if (appStateHandler_ == 0) {
        appStateHandler_ = MobileAds::Client().AppStateChanged.Add(
            *this, [this](AppState state) { OnAppStateChanged(state); });
    }
}

void Kesh_AdMob::UseTestUnits() {
    // Replaces the rectangle and app-open units only; the other formats keep the units from the
    // settings in test mode too.
    switch (KeshSettings::GetPlatform()) {
        case Shared::Platforms::Google:
            adUnits.MrecId = "ca-app-pub-3940256099942544/6300978111";
            adUnits.AppOpenId = "ca-app-pub-3940256099942544/3419835294";
            break;
        case Shared::Platforms::Apple:
            adUnits.MrecId = "ca-app-pub-3940256099942544/2934735716";
            adUnits.AppOpenId = "ca-app-pub-3940256099942544/5662855259";
            break;
        // Other platforms, Amazon and UDP included, keep all their units.
        default:
            break;
    }
}

void Kesh_AdMob::OnAppStateChanged(AppState state) {
    Say(std::string("App State is ") + Platform::AdMob::NameOf(state));
    // Going to the background is only logged. Coming back shows the loaded app-open ad, or
    // requests one when none can be shown.
    if (state == AppState::Foreground) ShowAppOpenAd();
}

void Kesh_AdMob::OnDestroy() {
    // The handler captures `this`, so it is taken off with the object. Setting the id back to zero
    // makes a repeated call do nothing and lets Initialize subscribe again.
    if (appStateHandler_ != 0) MobileAds::Client().AppStateChanged.Remove(appStateHandler_);
    appStateHandler_ = 0;
}

// ---- banner views ---------------------------------------------------------------------------

std::shared_ptr<Kesh_AdMob::BannerView> Kesh_AdMob::MakeView(const std::string& unit, AdSize size,
                                                             AdPosition position,
                                                             const std::string& kind,
                                                             bool hideOnLoad) {
    auto view = std::make_shared<BannerView>(unit, size, position);
    // A plain pointer for the loaded handler: the view stores that handler, so a shared pointer
    // captured in it would form a cycle and keep the view alive.
    BannerView* raw = view.get();
    view->OnBannerAdLoaded.Add(*this, [this, kind, raw, hideOnLoad] {
        Say(kind + " ad loaded.");
        // Loaded views show at once; the rectangle waits for the core to show it.
        if (hideOnLoad) raw->Hide();
        // Both kinds of view raise the same two load events, without arguments, so listeners
        // cannot tell the banner from the rectangle by them.
        OnBannerLoadSuccessful.Invoke();
    });
    view->OnBannerAdLoadFailed.Add(*this, [this, kind](const AdError& error) {
        Say(kind + " ad failed to load with error: " + error.message);
        OnBannerLoadFailed.Invoke();
    });
    view->OnAdFullScreenContentOpened.Add([kind] { Say(kind + " ad opening."); });
    view->OnAdFullScreenContentClosed.Add([kind] { Say(kind + " ad closed."); });
    view->OnAdPaid.Add([kind](const AdValue& value) { SayPaid(kind + " ad", value); });
    return view;
}

void Kesh_AdMob::RequestMRECBanner() {
    if (!AdsEnabled()) return;
    // The old view is destroyed explicitly before the member is overwritten, so that the two do
    // not exist side by side.
    if (mrecBannerView) mrecBannerView->Destroy();
    Say("Requesting MREC Banner Ad");
    mrecBannerView = MakeView(adUnits.MrecId, AdSize::MediumRectangle,
                              KeshSettings::GetMRECBannerPosition(), "MREC Banner", true);
    // Loading starts only after MakeView has attached the handlers, so no result can arrive
    // unheard.
    mrecBannerView->LoadAd(NewRequest());
}

// Asking has a side effect: when there is no view, one is requested, and the answer for this call
// is still false.
bool Kesh_AdMob::IsMRECAvailable() {
    if (mrecBannerView) return true;
    RequestMRECBanner();
    return false;
}

void Kesh_AdMob::ShowMRECBanner() {
    if (mrecBannerView) mrecBannerView->Show();
}

void Kesh_AdMob::HideMRECBanner() {
    if (mrecBannerView) mrecBannerView->Hide();
}

void Kesh_AdMob::DestroyMRECBanner() {
    if (mrecBannerView) {
        mrecBannerView->Destroy();
        // Reset as well as destroyed: with ads switched off the request below returns early, and
        // the member would go on pointing at a destroyed view.
        mrecBannerView.reset();
    }
    RequestMRECBanner();
}

void Kesh_AdMob::RequestBanner() {
    if (!AdsEnabled()) return;
    if (bannerView) bannerView->Destroy();
    Say("Requesting Banner Ad");
    // The kit's position is reduced to two choices: BOTTOM gives the bottom edge and any other
    // value the top.
    const bool bottom =
        KeshSettings::GetBannerPosition() == KeshSettings::IronSourceBannerPosition::BOTTOM;
    bannerView = MakeView(adUnits.BannerId, AdSize::AnchoredAdaptive,
                          bottom ? AdPosition::Bottom : AdPosition::Top, "Banner", false);
    // Set when the banner is requested, before the load has answered; HideBanner clears it.
    isBannerAdShowing = true;
    bannerView->LoadAd(NewRequest());
}

void Kesh_AdMob::HideBanner() {
    if (!bannerView) return;
    isBannerAdShowing = false;
    // Unlike the rectangle, a hidden banner is destroyed, so it takes a new RequestBanner to bring
    // one back.
    bannerView->Destroy();
    bannerView.reset();
}

// ---- interstitial ---------------------------------------------------------------------------

void Kesh_AdMob::RequestInterstitial() {
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    FullScreenAd::Load(AdFormat::Interstitial, adUnits.InterstitialId, NewRequest(),
                       [self = Engine::Ref<Kesh_AdMob>(this)](std::shared_ptr<FullScreenAd> ad,
                                                              const AdError* error) {
                           // Tested before the result is used, because the load can answer after
                           // this object is gone.
                           if (!self) return;
                           // Both failures leave the member null and start no new load from here;
                           // the next availability check does.
                           if (error) {
                               Say("Interstitial ad failed to load with error: " + error->message);
                           } else if (!ad) {
                               Say("Interstitial ad failed to load.");
                           } else {
                               self->OnInterstitialLoaded(std::move(ad));
                           }
                       });
}

void Kesh_AdMob::OnInterstitialLoaded(std::shared_ptr<FullScreenAd> ad) {
    Say("Interstitial ad loaded.");
    interstitialAd = std::move(ad);
    interstitialAd->OnAdFullScreenContentOpened.Add([] { Say("Interstitial ad opening."); });
    interstitialAd->OnAdFullScreenContentClosed.Add(*this, [this] {
        Say("Interstitial ad closed.");
        // The core hears of the close before the next interstitial is requested.
        if (Plexa* core = Plexa::Instance()) core->OnInterstitialAdClosedEvent();
        RequestInterstitial();
    });
    interstitialAd->OnAdFullScreenContentFailed.Add(*this, [this](const AdError& error) {
        Say("Interstitial ad failed to show with error: " + error.message);
        // A failed show ends the use of this ad as a close does, so the next one is loaded.
        RequestInterstitial();
    });
    AttachFullScreenLines(*interstitialAd, "Interstitial ad");
}

bool Kesh_AdMob::IsInterstitialAvailable() {
    // An ad that is held but can no longer be shown counts as missing. The request below then
    // destroys it and loads another, so a negative answer also starts the refill.
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Say("Interstitial ad is available.");
        return true;
    }
    Say("Interstitial ad is not available.");
    RequestInterstitial();
    return false;
}

void Kesh_AdMob::ShowInterstitial() {
    if (IsInterstitialAvailable()) {
        interstitialAd->Show();
        return;
    }
    RequestInterstitial();
    Say("Interstitial ad is not ready yet.");
}

// ---- rewarded video -------------------------------------------------------------------------

void Kesh_AdMob::RequestRewardedVideo() {
    Say("Requesting Rewarded ad.");
    FullScreenAd::Load(AdFormat::Rewarded, adUnits.RewardedVideoId, NewRequest(),
                       [self = Engine::Ref<Kesh_AdMob>(this)](std::shared_ptr<FullScreenAd> ad,
                                                              const AdError* error) {
                           if (!self) return;
                           if (error) {
                               Say("Rewarded ad failed to load with error: " + error->message);
                           } else if (!ad) {
                               Say("Rewarded ad failed to load.");
                           } else {
                               self->OnRewardedLoaded(std::move(ad));
                           }
                       });
}

void Kesh_AdMob::OnRewardedLoaded(std::shared_ptr<FullScreenAd> ad) {
    Say("Rewarded ad loaded.");
    rewardedAd = std::move(ad);
    // Told only after the ad is stored, so a core that asks for availability in response gets
    // true.
    if (Plexa* core = Plexa::Instance()) core->RewardedVideoLoadedEvent();
    rewardedAd->OnAdFullScreenContentOpened.Add([] { Say("Rewarded ad opening."); });
    rewardedAd->OnAdFullScreenContentClosed.Add(*this, [this] {
        Say("Rewarded ad closed.");
        RequestRewardedVideo();
    });
    rewardedAd->OnAdFullScreenContentFailed.Add([](const AdError& error) {
        Say("Rewarded ad failed to show with error: " + error.message);
    });
    AttachFullScreenLines(*rewardedAd, "Rewarded ad");
}

bool Kesh_AdMob::IsRewardedVideoAvailable() {
    if (rewardedAd) {
        Say("Rewarded ad is available.");
        return true;
    }
    Say("Rewarded ad is not available.");
    RequestRewardedVideo();
    return false;
}

void Kesh_AdMob::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        RequestRewardedVideo();
        Say("Rewarded ad is not ready yet.");
        return;
    }
    rewardedAd->Show([self = Engine::Ref<Kesh_AdMob>(this)](const Platform::AdMob::Reward& reward) {
        // Logged before the test of `self` because the line needs nothing of this object. An
        // amount of 10.0 appears as "10".
        Say("Rewarded ad granted a reward: " + Amount(reward.amount));
        if (!self) return;
        self->RequestRewardedVideo();
        // The core's reward event is raised here and not on close, so an ad closed without a
        // reward raises none.
        if (Plexa* core = Plexa::Instance()) core->RewardedVideoEvent();
    });
}

// ---- app-open ad ----------------------------------------------------------------------------

void Kesh_AdMob::RequestAppOpenAd() {
    // Tested before the held ad is dropped, so with ads switched off that ad and its expiry time
    // stay as they are.
    if (!AdsEnabled()) return;
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Say("Requesting App Open ad.");
    FullScreenAd::Load(AdFormat::AppOpen, adUnits.AppOpenId, NewRequest(),
                       [self = Engine::Ref<Kesh_AdMob>(this)](std::shared_ptr<FullScreenAd> ad,
                                                              const AdError* error) {
                           if (!self) return;
                           if (error) {
                               Say("App open ad failed to load with error: " + error->message);
                           } else if (!ad) {
                               Say("App open ad failed to load.");
                           } else {
                               self->OnAppOpenLoaded(std::move(ad));
                           }
                       });
}

void Kesh_AdMob::OnAppOpenLoaded(std::shared_ptr<FullScreenAd> ad) {
    // The response text is read before the move below leaves `ad` empty.
    Say("App Open ad loaded with response : " + ad->ResponseInfo());
    appOpenAd = std::move(ad);
    // Counted from the moment of loading. It has to be set before the show below, whose
    // availability test would otherwise compare with the expiry of an earlier ad, or with none.
    appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
    // Only the first ad this object loads is shown on arrival. Later ones are held until
    // ShowAppOpenAd is called, for example when the app returns to the foreground.
    if (!openAdShownAtfirstStart) {
        Say("Showing App Open ad at first open");
        ShowAppOpenAd();
        openAdShownAtfirstStart = true;
    }
    appOpenAd->OnAdFullScreenContentOpened.Add([] { Say("App open ad opened."); });
    appOpenAd->OnAdFullScreenContentClosed.Add(*this, [this] {
        Say("App open ad closed.");
        // The successor is loaded right after the close, so that one can be ready at the next
        // return to the foreground.
        RequestAppOpenAd();
    });
    appOpenAd->OnAdFullScreenContentFailed.Add([](const AdError& error) {
        Say("App open ad failed to show with error: " + error.message);
    });
    AttachFullScreenLines(*appOpenAd, "App open ad");
}

bool Kesh_AdMob::IsAppOpenAdAvailable() const {
    // The pointer is tested first because the other tests need an ad. The time limit is strict: at
    // exactly the expiry time the ad no longer counts as available.
    return appOpenAd && appOpenAd->CanShowAd() && Now() < appOpenExpireTime;
}

void Kesh_AdMob::ShowAppOpenAd() {
    // Tested here as well as in the request, because ads can be switched off while a loaded one is
    // waiting.
    if (!AdsEnabled()) return;
    if (IsAppOpenAdAvailable()) {
        appOpenAd->Show();
    } else {
        // Also reached with an expired ad, which the request destroys before it loads another. The
        // call itself shows nothing; after the first start, the new ad waits for the next call.
        RequestAppOpenAd();
    }
}

}  // namespace ZelvoInteractive::Plexa
