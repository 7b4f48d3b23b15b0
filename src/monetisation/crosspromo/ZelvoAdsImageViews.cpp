/*
 * Fills the still-image ad views and wires their buttons. Each fill stores the link and name, sets
 * the pictures and texts, binds the download button to OpenURL and calls ReportDisplay, so
 * refilling a view reports again. The icon, interstitial and native views read their pictures from
 * the service's slots, which must therefore be loaded before the fill; the banner is handed its
 * picture. Control returns to the service when the icon's wait ends and when the interstitial is
 * closed.
 */
#include "src/monetisation/crosspromo/ZelvoAdsImageViews.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/InterfaceRect.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/mediation/Plexa.h"

namespace ZelvoInteractive::ZelvoAds {

// A null rectangle is left alone, so a placed native ad whose NativeObject is unset is still
// filled, just not moved.
void PlaceAt(Engine::InterfaceRect* rect, float PosX, float PosY) {
    if (rect) rect->MoveCentreTo({PosX, PosY});
}

// ---- icon -----------------------------------------------------------------------------------

void ZelvoAdsIcon::CreateAd(ZelvoAds* zelvoAds, const std::string& name, const std::string& url) {
    _zelvoAds = zelvoAds;
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), zelvoAds ? zelvoAds->icon : nullptr);
    SetText(Components.Name.Get(), name);
    DrawRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
    Bind(Components.DownloadBtn.Get(), download_, [this] { OpenURL(); });
    // One refresh pending at a time: each showing restarts the wait.
    CancelSchedule(refresh_);
    // ShowIconAd finds this same view through KeptView and fills it again, which schedules the
    // next wait. A ShowIconAd that returns early schedules nothing, so the refreshes then stop
    // until another showing succeeds.
    refresh_ = CallLater(IconTime, [this] {
        // This wait has fired, and ShowIconAd may call CreateAd before it returns; clearing the id
        // first keeps CreateAd from cancelling a spent one.
        refresh_ = 0;
        if (_zelvoAds) _zelvoAds->ShowIconAd();
    });
    ReportDisplay();
}

// ---- banner ---------------------------------------------------------------------------------

void ZelvoAdsBanner::CreateAd(std::shared_ptr<Engine::Resource> adIcon, const std::string& name,
                              const std::string& promo, const std::string& url) {
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), std::move(adIcon));
    SetText(Components.Name.Get(), name);
    SetText(Components.PromoText.Get(), promo);
    Bind(Components.DownloadBtn.Get(), download_, [this] { OpenURL(); });
    DrawRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
    ReportDisplay();
}

// The service is not told. Its list keeps the reference until NewView drops dead ones, and
// bannerIcon stays loaded until a later ShowBannerAd replaces it or DestroyAd releases it.
void ZelvoAdsBanner::CloseInterstitial() {
    // Hidden at once, so a showing later in this frame builds a new banner instead of
    // refilling this one.
    GetSceneObject().SetActive(false);
    GetRuntime().Destroy(&GetSceneObject());
}

// ---- interstitial ---------------------------------------------------------------------------

void ZelvoAdsInterstitial::CreateAd(const std::string& name, const std::string& promo,
                                    const std::string& url, ZelvoAds* zelvoAds) {
    appName = name;
    _zelvoAds = zelvoAds;
    appURL = url;
    Show(Components.Icon.Get(), zelvoAds ? zelvoAds->interstitialIcon : nullptr);
    // One decoded picture serves as both the background and the ad image.
    Show(Components.AdBG.Get(), zelvoAds ? zelvoAds->interstitialAdImage : nullptr);
    Show(Components.AdImage.Get(), zelvoAds ? zelvoAds->interstitialAdImage : nullptr);
    SetText(Components.Name.Get(), name);
    SetText(Components.PromoText.Get(), promo);

    // Locked and emptied here because Countdown touches neither part until its first second has
    // passed.
    if (Engine::Button* close = Components.CloseBtn.Get()) close->SetInteractable(false);
    if (Engine::Picture* fill = Components.CloseFill.Get()) fill->SetFillAmount(0);
    Timer = 0;
    // Must be true before the routine starts: Countdown tests it on entry and would otherwise end
    // at once, leaving the close button locked.
    adStarted = true;

    DrawRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
    Bind(Components.DownloadBtn.Get(), download_, [this] { OpenURL(); });
    Bind(Components.CloseBtn.Get(), close_, [this] { CloseInterstitial(); });
    // Two countdowns running together would both add to Timer, raising it by 2 a second and
    // unlocking the button after about 3 seconds instead of 5.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
    ReportDisplay();
}

// Real time, so the close button unlocks while the game is paused behind the ad.
Engine::Routine ZelvoAdsInterstitial::Countdown() {
    // Timer runs 1, 2, 3, 4, 5 and the fill 0.2, 0.4, 0.6, 0.8, 1. The fifth step unlocks the
    // button and clears adStarted, which ends the loop.
    while (adStarted) {
        co_await Engine::WaitRealSeconds(1);
        Timer += 1;
        if (Engine::Picture* fill = Components.CloseFill.Get())
            fill->SetFillAmount(Timer / kCloseDelay);
        if (Timer >= kCloseDelay) {
            if (Engine::Picture* fill = Components.CloseFill.Get()) fill->SetFillAmount(1);
            if (Engine::Button* close = Components.CloseBtn.Get()) close->SetInteractable(true);
            adStarted = false;
        }
    }
}

void ZelvoAdsInterstitial::CloseInterstitial() {
    if (Plexa::Plexa* core = Plexa::Plexa::Instance()) core->ResetAdTimer();
    // Removal goes by kind, so any other interstitial still open goes too, and the service's
    // interstitial pictures are released.
    if (_zelvoAds) _zelvoAds->DestroyAd(Shared::AdTypes::INTERSTITIAL);
}

// ---- native ---------------------------------------------------------------------------------

void ZelvoAdsNative::CreateAd(ZelvoAds* zelvoAds, const std::string& name, const std::string& promo,
                              const std::string& url) {
    // Stored before the fill, since BuildAd reaches both pictures through this pointer and passes
    // null pictures without it.
    _zelvoAds = zelvoAds;
    BuildAd(name, promo, url);
}

void ZelvoAdsNative::CreateAdWithPosition(ZelvoAds* zelvoAds, float PosX, float PosY,
                                          const std::string& name, const std::string& promo,
                                          const std::string& url) {
    _zelvoAds = zelvoAds;
    BuildAd(name, promo, url);
    PlaceAt(NativeObject.Get(), PosX, PosY);
}

void ZelvoAdsNative::BuildAd(const std::string& name, const std::string& promo,
                             const std::string& url) {
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), _zelvoAds ? _zelvoAds->nativeIcon : nullptr);
    Show(Components.AdImage.Get(), _zelvoAds ? _zelvoAds->nativeAdImage : nullptr);
    SetText(Components.Name.Get(), name);
    SetText(Components.PromoText.Get(), promo);
    DrawRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
    Bind(Components.DownloadBtn.Get(), download_, [this] { OpenURL(); });
    ReportDisplay();
}

}  // namespace ZelvoInteractive::ZelvoAds
