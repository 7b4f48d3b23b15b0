/*
 * Keeps the single mediation core alive, opens and closes the gate that spaces out interstitials,
 * and passes ad requests to the network's agent. Wake claims the instance and sets the gate;
 * Initialize adds the consent component, and StartMediation then starts the fetch. Banner and
 * interstitial requests go by the advertisement switch and by loaded flags kept on the core, and a
 * show without a loaded ad turns into a load request. Both waits, the pacing and the short delay
 * before an interstitial, are routines running on real time.
 */
#include "src/monetisation/mediation/Plexa.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Kesh_AdMob.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Plexa {

using Platform::IronSource::IronSourceAgent;
using Shared::SharedUtils;

namespace {

// 20.0 as "20", 20.5 as "20.5": the shortest text that reads back as the same number.
std::string Seconds(float value) {
    // to_chars writes no terminating zero, so the string is built from the range it filled. The
    // shortest form of a float fits easily in 32 characters, which is why the error code is not
    // looked at.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

// Asked anew at each request, so switching advertisements off takes effect at the next one. The
// hide methods do not ask, so a banner already on screen can still be taken away.
bool AdsEnabled() {
    return Ostrel::Settings::VrennSettings::IsAdvertisementsEnabled();
}

}  // namespace

Plexa* Plexa::Instance() {
    return instance_.Get();
}

IronSourceAgent& Plexa::Network() const {
    return GetRuntime().Service<IronSourceAgent>();
}

Kesh_PrivacyConsent* Plexa::Privacy() const {
    return _Privacy.Get();
}

bool Plexa::CanShowAd() {
    Plexa* core = Instance();
    return core && core->canShowAd;
}

// ---- lifecycle ------------------------------------------------------------------------------

void Plexa::Wake() {
    if (Plexa* first = Instance(); first && first != this) {
        // One core per game: a later copy takes its object away with it.
        duplicate_ = true;
        // The flag is set before this call so that OnDestroy, whenever it runs, leaves the first
        // core's instance and subscriptions alone.
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance_ = this;
    // Read once here; later waits and the refusal message use this copy. With the timer enabled
    // the gate starts closed, so the first unforced interstitial also has to wait the full time.
    adTimer = KeshSettings::GetAdTimer();
    if (KeshSettings::IsAdTimerEnabled()) {
        canShowAd = false;
        pacingRoutine_ = StartRoutine(PacingTimer());
    } else {
        canShowAd = true;
    }
    GetRuntime().MarkPersistent(&GetSceneObject());
}

void Plexa::OnAppPause(bool paused) {
    if (!duplicate_ && isInitialized) Network().onApplicationPause(paused);
}

void Plexa::OnDestroy() {
    if (duplicate_) return;
    Unsubscribe();
    UnsubscribeCrossPromo();
    if (Instance() == this) instance_ = nullptr;
}

// ---- start-up -------------------------------------------------------------------------------

void Plexa::Initialize() {
    SharedUtils::ShowMessage_Kesh("Starting Kesh initialization !");
    isStarted = true;
    // The component's presence marks the chain as begun: a second call adds nothing and does not
    // settle consent again.
    if (GetSceneObject().GetComponent<Kesh_PrivacyConsent>()) return;
    _Privacy = GetSceneObject().AddComponent<Kesh_PrivacyConsent>();
    _Privacy->InitializePrivacy();
}

void Plexa::StartMediation() {
    SharedUtils::ShowMessage_Kesh("Initializing Mediation!");
    // A fetch still running answers for the old consent; the new one replaces it.
    StopRoutine(fetchRoutine_);
    fetchRoutine_ = StartRoutine(FetchMediationData());
}

void Plexa::SetGDPRConsent() {
    // Only a stored 1 counts as consent; 2 (still settling) and 0 (nothing stored) both give
    // false.
    ConsentGiven = Kesh_PrivacyConsent::StoredConsent() == Kesh_PrivacyConsent::kConsentGiven;
}

bool Plexa::IsConsentRequired() {
    Kesh_PrivacyConsent* privacy = _Privacy.Get();
    // Also false before Initialize has added the consent component, so false alone says nothing
    // about the region.
    return privacy && privacy->IsConsentRequired();
}

void Plexa::ShowConsentDialogue() {
    if (Kesh_PrivacyConsent* privacy = _Privacy.Get()) privacy->ShowConsent();
}

void Plexa::HideConsentDialogue() {
    if (Kesh_PrivacyConsent* privacy = _Privacy.Get()) privacy->HideConsent();
}

// ---- pacing ---------------------------------------------------------------------------------

Engine::Routine Plexa::PacingTimer() {
    // The end is noted on the real-time clock that the wait uses too, so PacingSecondsLeft agrees
    // with it. Game time would not do: at the consent dialogue's thousandth of normal speed, a
    // wait of 20 seconds would last 20000.
    pacingEnds_ = GetRuntime().GetTime().realTime + adTimer;
    co_await Engine::WaitRealSeconds(adTimer);
    canShowAd = true;
    pacingRoutine_ = 0;
}

void Plexa::ResetAdTimer() {
    canShowAd = false;
    // A timer already running would open the gate early: the new one replaces it.
    StopRoutine(pacingRoutine_);
    // A stopped routine does not reach the line in PacingTimer that clears the id, so it is
    // cleared here. With the timer disabled no new id follows and the gate opens again at once.
    pacingRoutine_ = 0;
    if (KeshSettings::IsAdTimerEnabled()) {
        pacingRoutine_ = StartRoutine(PacingTimer());
    } else {
        canShowAd = true;
    }
}

double Plexa::PacingSecondsLeft() const {
    if (!IsRoutineRunning(pacingRoutine_)) return 0;
    // The routine may resume a little after its end time; with an end of 120.0 and a clock at
    // 120.02 the difference is negative and is reported as 0.
    return std::max(0.0, pacingEnds_ - GetRuntime().GetTime().realTime);
}

// ---- banner ---------------------------------------------------------------------------------

void Plexa::RequestBanner() {
    if (!AdsEnabled()) return;
    // Cleared before the load, so a ShowBanner call in the meantime requests again instead of
    // displaying a banner that is not ready.
    isBannerLoaded = false;
    SharedUtils::ShowMessage_Kesh("Requesting Banner.");
    Network().loadBanner(KeshSettings::GetBannerSize(), KeshSettings::GetBannerPosition());
}

void Plexa::ShowBanner() {
    if (!AdsEnabled() || !isBannerLoaded) {
        RequestBanner();
        return;
    }
    SharedUtils::ShowMessage_Kesh("Showing Banner.");
    Network().displayBanner();
}

void Plexa::HideBanner(bool) {
    SharedUtils::ShowMessage_Kesh("Destroying Banner.");
    // isBannerLoaded stays as it was, so the next ShowBanner can display the banner without a new
    // load. The argument is ignored.
    Network().hideBanner();
}

Kesh_AdMob* Plexa::AdMob() const {
    return _AdMob.Get();
}

// The core shows and hides the adapter's rectangle view itself.
void Plexa::ShowMRECBanner() {
    if (_AdMob && _AdMob->mrecBannerView) {
        SharedUtils::ShowMessage_Kesh("Showing MREC Banner.");
        _AdMob->mrecBannerView->Show();
        return;
    }
    // Without a view this call only asks for a load; the caller has to ask again to see the
    // rectangle.
    if (_AdMob) _AdMob->RequestMRECBanner();
    SharedUtils::ShowMessage_Kesh("MREC Banner not yet available.");
}

void Plexa::HideMRECBanner() {
    SharedUtils::ShowMessage_Kesh("Hiding MREC Banner.");
    if (_AdMob && _AdMob->mrecBannerView) _AdMob->mrecBannerView->Hide();
}

// ---- interstitial ---------------------------------------------------------------------------

void Plexa::RequestInterstitial() {
    if (!AdsEnabled()) return;
    SharedUtils::ShowMessage_Kesh("Requesting Interstitial.");
    Network().loadInterstitial();
}

bool Plexa::IsInterstitialAvailable() {
    // Asking has a side effect: while nothing is loaded, each call also requests a load.
    if (!isInterstitialLoaded) RequestInterstitial();
    return isInterstitialLoaded;
}

bool Plexa::ShowInterstitial(bool forced) {
    if (interstitialPending_) {
        // One interstitial per decision: a second request within AdDelay would show two.
        SharedUtils::ShowMessage_Kesh("An interstitial is already about to show.");
        return false;
    }
    // Forcing skips only the pacing gate; advertisements must still be enabled and an ad loaded.
    // With a 20-second timer just reset, an unforced call is refused and a forced one can pass.
    // The message names the whole interval, not the time left. A result of true means the show is
    // scheduled, not that the ad is on screen.
    if (!forced) {
        if (!canShowAd) {
            SharedUtils::ShowMessage_Kesh("Cannot show interstitial before " + Seconds(adTimer) +
                                          " seconds !");
            return false;
        }
        if (!AdsEnabled()) return false;
        if (!isInterstitialLoaded) {
            RequestInterstitial();
            return false;
        }
    } else if (!AdsEnabled() || !isInterstitialLoaded) {
        if (AdsEnabled()) RequestInterstitial();
        SharedUtils::ShowMessage_Kesh("Interstitial ad not available at this time.");
        return false;
    }
    SharedUtils::ShowMessage_Kesh("Showing Interstitial.");
    interstitialPending_ = true;
    StartRoutine(DelayedInterstitial());
    return true;
}

Engine::Routine Plexa::DelayedInterstitial() {
    co_await Engine::WaitRealSeconds(KeshSettings::GetAdDelay());
    // Cleared before the show, so from here on a new request is no longer refused as pending.
    interstitialPending_ = false;
    Network().showInterstitial();
}

// ---- rewarded video -------------------------------------------------------------------------

bool Plexa::IsRewardedVideoAvailable() {
    return Network().isRewardedVideoAvailable();
}

void Plexa::ShowRewardedVideo() {
    // Neither the advertisement switch nor the pacing gate is consulted for rewarded videos; the
    // network's answer alone decides.
    if (!IsRewardedVideoAvailable()) return;
    SharedUtils::ShowMessage_Kesh("Showing Rewarded Video.");
    Network().showRewardedVideo();
}

// ---- re-raisers -----------------------------------------------------------------------------

void Plexa::OnInterstitialAdClosedEvent() {
    // The event's name differs from this method's by a single letter. The events are static, so
    // listeners can subscribe without holding a core.
    OnInterstitialAdCloseEvent.Invoke();
}
void Plexa::RewardedVideoLoadedEvent() {
    OnRewardedVideoLoadEvent.Invoke();
}
void Plexa::RewardedVideoEvent() {
    OnRewardedVideoCompleteEvent.Invoke();
}

}  // namespace ZelvoInteractive::Plexa
