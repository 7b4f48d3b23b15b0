/*
 * Fills three kinds of ad view with their texts, images and links, and drives their video through
 * the callbacks of the engine's video player. In the interstitial view CreateAd subscribes and
 * starts preparing, OnPrepared begins playback and a countdown, and OnVideoEnded swaps in a still
 * image and offers a replay. The native view plays once it is prepared, while the video view asks
 * ZelvoAds for another video when one ends. Wake has to run first in each view, because it finds
 * the player the other methods use; without a player the texts and buttons are still set up, but
 * nothing plays.
 */
#include "src/monetisation/crosspromo/ZelvoAdsVideoViews.h"

#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/crosspromo/ZelvoAdsImageViews.h"
#include "src/monetisation/mediation/Plexa.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

Engine::Ref<Engine::VideoPlayer> FindPlayer(const Engine::SceneObject& view) {
    return view.GetComponentInChildren<Engine::VideoPlayer>(true);
}

}  // namespace

// ---- interstitial video ---------------------------------------------------------------------

void ZelvoAdsInterstitialVideo::Wake() {
    player_ = FindPlayer(GetSceneObject());
}

// Sets up one showing and returns before the video plays. Three things can follow: Prepared leads
// to OnPrepared, PrepareFailed shows the close button at once, and if neither comes,
// PrepareTimeout shows it later.
void ZelvoAdsInterstitialVideo::CreateAd(const std::string& name, const std::string& promo,
                                         const std::string& url,
                                         const std::filesystem::path& videoURL,
                                         ZelvoAds* zelvoAds) {
    _zelvoAds = zelvoAds;
    // Keeps the image the template put here, because OnVideoEnded replaces it with a still and
    // ReplayVideo has to put it back.
    if (Engine::Picture* image = Components.AdImage.Get()) InterstitialVideoTex = image->Image();
    SetShown(LoaderPanel.Get(), true);
    SetShown(ReplayButton.Get(), false);
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), zelvoAds ? zelvoAds->interstitialIcon : nullptr);
    // Has to be reset before the timeout starts: a value of 0 or more left by an earlier showing
    // would make PrepareTimeout return without giving a close button.
    CloseTimer = -1;
    if (Engine::VideoPlayer* player = player_.Get()) {
        // Drops the subscriptions of an earlier CreateAd on this view, so that one event does not
        // run two handlers. The new ones are added before Prepare, so an early result is not
        // missed.
        StopListening();
        player->SetSource(videoURL);
        prepared_ = player->Prepared.Add(*this, [this](Engine::VideoPlayer&) { OnPrepared(); });
        failed_ =
            player->PrepareFailed.Add(*this, [this](Engine::VideoPlayer&, const std::string&) {
                // The player said why; a close button lets the player leave the ad.
                StopListening();
                ShowCloseButton();
            });
        player->Prepare();
    }
    // A timeout left from an earlier showing would otherwise run out during this one and show the
    // close button too soon.
    StopRoutine(timeout_);
    timeout_ = StartRoutine(PrepareTimeout());
    SetText(Components.Name.Get(), name);
    SetText(Components.PromoText.Get(), promo);
    SetShown(Components.CloseBtn.Get(), false);
    DrawRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
    Bind(Components.DownloadBtn.Get(), download_, [this] { OpenURL(); });
    Bind(Components.CloseBtn.Get(), close_, [this] { CloseInterstitial(); });
    ReportDisplay();
}

// Turns the prepared video into a running one: the timeout is no longer needed, playback starts,
// and the timers get their start values before the countdown reads them.
void ZelvoAdsInterstitialVideo::OnPrepared() {
    Engine::VideoPlayer* player = player_.Get();
    if (!player) return;
    StopRoutine(timeout_);
    SetShown(LoaderPanel.Get(), false);
    player->Play();
    SetShown(ReplayButton.Get(), false);
    // Preparing is over, so its two callbacks go; from here only the end of the video matters, and
    // that is subscribed next.
    StopListening();
    finished_ = player->Finished.Add(*this, [this](Engine::VideoPlayer&) { OnVideoEnded(); });
    CloseTimer = 0;
    // Both start at the full length, so the countdown begins with a full ring and a positive
    // videoTimer, which its first pass needs to go on.
    videoTimer = videoMaxTimer = player->Length();
    adStarted = true;
    StartCountdown();
}

void ZelvoAdsInterstitialVideo::StartCountdown() {
    // A replay restarts the countdown; two running side by side would count twice as fast.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

// Ticks once a second while adStarted holds, serving both the close delay and the remaining time.
// CloseTimer starts at 0 and grows by 1 after each wait, so the close button appears on the fifth
// tick.
Engine::Routine ZelvoAdsInterstitialVideo::Countdown() {
    while (adStarted) {
        co_await Engine::WaitRealSeconds(1);
        CloseTimer += 1;
        if (CloseTimer >= kCloseDelay) ShowCloseButton();
        const Engine::VideoPlayer* player = player_.Get();
        // For a 30 s video at second 12, videoTimer becomes 18, the ring is filled to 18 / 30 =
        // 0.6 and the text reads 18. A length of 0 fails this test on the first pass, so the
        // division below never has a zero divisor.
        if (videoTimer > 0 && player) {
            videoTimer = videoMaxTimer - player->Time();
            if (Engine::Picture* fill = Components.CloseFill.Get())
                fill->SetFillAmount(static_cast<float>(videoTimer / videoMaxTimer));
            SetText(VideoTimer.Get(), std::to_string(std::llround(videoTimer)));
        } else {
            // Reached one tick after the remaining time has run out, or when the player is gone;
            // clearing adStarted ends the loop.
            videoTimer = 0;
            adStarted = false;
        }
    }
}

// The way out when the player reports neither success nor failure. It reads CloseTimer only after
// the wait: -1 still means that nothing has played.
Engine::Routine ZelvoAdsInterstitialVideo::PrepareTimeout() {
    co_await Engine::WaitRealSeconds(kPrepareTimeout);
    if (CloseTimer >= 0) co_return;  // it started playing
    Engine::Log::Warning("House ads: the interstitial video of \"" + appName +
                         "\" did not start; its close button is shown");
    ShowCloseButton();
}

// Called from the countdown, the timeout, a failed preparation and the end of the video. It may
// run many times in one showing, since the countdown repeats it on each tick after the delay, so
// it must stay harmless to repeat.
void ZelvoAdsInterstitialVideo::ShowCloseButton() {
    SetShown(Components.CloseBtn.Get(), true);
    if (Engine::Button* close = Components.CloseBtn.Get()) close->SetInteractable(true);
}

// Changes the view to its end state: no timer text, the still image in both pictures, and the
// replay and close buttons. ReplayVideo undoes the first two and hides the replay button again.
void ZelvoAdsInterstitialVideo::OnVideoEnded() {
    StopListening();
    SetShown(VideoTimer.Get(), false);
    std::shared_ptr<Engine::Resource> still = _zelvoAds ? _zelvoAds->interstitialAdImage : nullptr;
    Show(Components.AdBG.Get(), still);
    Show(Components.AdImage.Get(), still);
    SetShown(ReplayButton.Get(), true);
    // A video shorter than the close delay would otherwise end with no way out.
    ShowCloseButton();
}

// Starts the same source again without preparing it, so OnPrepared does not run and its timer and
// subscription steps are repeated here. The close button stays visible from the first run;
// restarting CloseTimer does not hide it.
void ZelvoAdsInterstitialVideo::ReplayVideo() {
    Engine::VideoPlayer* player = player_.Get();
    if (!player || !player->IsPrepared()) return;
    player->Play();
    CloseTimer = 0;
    videoTimer = videoMaxTimer = player->Length();
    SetShown(ReplayButton.Get(), false);
    SetShown(VideoTimer.Get(), true);
    Show(Components.AdBG.Get(), InterstitialVideoTex);
    Show(Components.AdImage.Get(), InterstitialVideoTex);
    adStarted = true;
    StartCountdown();
    // Clears any end-of-video subscription before adding one, so that repeated replays still lead
    // to a single OnVideoEnded call.
    StopListening();
    finished_ = player->Finished.Add(*this, [this](Engine::VideoPlayer&) { OnVideoEnded(); });
}

// The player and its target texture are dealt with before DestroyAd, which comes last because this
// view is the ad being given up. Without a ZelvoAds the ad is not destroyed here.
void ZelvoAdsInterstitialVideo::CloseInterstitial() {
    if (Plexa::Plexa* core = Plexa::Plexa::Instance()) core->ResetAdTimer();
    if (Engine::VideoPlayer* player = player_.Get()) {
        if (const auto& target = player->TargetTexture()) target->Release();
    }
    if (_zelvoAds) _zelvoAds->DestroyAd(Shared::AdTypes::INTERSTITIALVIDEO);
}

// Removes all three player callbacks whichever of them are set, and zeroes the ids so that a later
// call does not remove an old id again.
void ZelvoAdsInterstitialVideo::StopListening() {
    Engine::VideoPlayer* player = player_.Get();
    if (!player) return;
    player->Prepared.Remove(prepared_);
    player->PrepareFailed.Remove(failed_);
    player->Finished.Remove(finished_);
    prepared_ = failed_ = finished_ = 0;
}

// ---- native video ---------------------------------------------------------------------------

void ZelvoAdsNativeVideo::Wake() {
    player_ = FindPlayer(GetSceneObject());
}

void ZelvoAdsNativeVideo::CreateAd(ZelvoAds* zelvoAds, const std::string& name,
                                   const std::string& promo, const std::filesystem::path& videoURL,
                                   const std::string& url) {
    _zelvoAds = zelvoAds;
    BuildAd(name, promo, url, videoURL);
}

void ZelvoAdsNativeVideo::CreateAdWithPosition(ZelvoAds* zelvoAds, float PosX, float PosY,
                                               const std::string& name, const std::string& promo,
                                               const std::filesystem::path& videoURL,
                                               const std::string& url) {
    // Set before BuildAd, which reads the icon through it.
    _zelvoAds = zelvoAds;
    BuildAd(name, promo, url, videoURL);
    PlaceAt(NativeObject.Get(), PosX, PosY);
}

// Common part of both create methods. The loader panel covers the time until the Prepared callback
// hides it and starts playback.
void ZelvoAdsNativeVideo::BuildAd(const std::string& name, const std::string& promo,
                                  const std::string& url, const std::filesystem::path& videoURL) {
    SetShown(LoaderPanel.Get(), true);
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), _zelvoAds ? _zelvoAds->nativeIcon : nullptr);
    SetText(Components.Name.Get(), name);
    SetText(Components.PromoText.Get(), promo);
    if (Engine::VideoPlayer* player = player_.Get()) {
        // A second build on the same view replaces the waiting callback instead of adding another.
        player->Prepared.Remove(prepared_);
        player->SetSource(videoURL);
        // Plays once; its end needs nothing.
        prepared_ = player->Prepared.Add(*this, [this](Engine::VideoPlayer& prepared) {
            SetShown(LoaderPanel.Get(), false);
            prepared.Play();
            prepared.Prepared.Remove(prepared_);
            prepared_ = 0;
        });
        player->Prepare();
    }
    DrawRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
    Bind(Components.DownloadBtn.Get(), download_, [this] { OpenURL(); });
    ReportDisplay();
}

// ---- video ----------------------------------------------------------------------------------

void ZelvoAdsVideo::Wake() {
    player_ = FindPlayer(GetSceneObject());
}

// Pairs with OnDisable, so the callbacks exist only while the view is enabled. Wake must have set
// player_ by then, or nothing is subscribed and the end of a video leads to no further one.
void ZelvoAdsVideo::OnEnable() {
    Engine::VideoPlayer* player = player_.Get();
    if (!player) return;
    finished_ = player->Finished.Add(*this, [this](Engine::VideoPlayer& p) { OnVideoEnded(p); });
    failed_ = player->PrepareFailed.Add(
        *this, [this](Engine::VideoPlayer&, const std::string&) { OnPrepareFailed(); });
}

void ZelvoAdsVideo::OnDisable() {
    Engine::VideoPlayer* player = player_.Get();
    if (!player) return;
    player->Finished.Remove(finished_);
    player->PrepareFailed.Remove(failed_);
    finished_ = failed_ = 0;
}

void ZelvoAdsVideo::CreateAd(const std::filesystem::path& videoUrl, const std::string& name,
                             const std::string& appurl, ZelvoAds* zelvoAds) {
    _zelvoAds = zelvoAds;
    withPosition = false;
    BuildAd(videoUrl, name, appurl);
}

void ZelvoAdsVideo::CreateAdWithPosition(float PosX, float PosY,
                                         const std::filesystem::path& videoUrl,
                                         const std::string& name, const std::string& appurl,
                                         ZelvoAds* zelvoAds) {
    _zelvoAds = zelvoAds;
    withPosition = true;
    BuildAd(videoUrl, name, appurl);
    // Remembered so that OnVideoEnded can ask for the next video at the same place.
    Pos = {PosX, PosY};
    PlaceAt(VideoObject.Get(), PosX, PosY);
}

void ZelvoAdsVideo::BuildAd(const std::filesystem::path& videoUrl, const std::string& name,
                            const std::string& appurl) {
    appURL = appurl;
    appName = name;
    if (Engine::VideoPlayer* player = player_.Get()) {
        // Playback is requested directly, without waiting for Prepared; a source that cannot be
        // prepared is reported through the callback from OnEnable.
        player->SetSource(videoUrl);
        player->Play();
    }
    SetText(AppName.Get(), name);
    Bind(GetSceneObject().GetComponentInChildren<Engine::Button>(true), download_,
         [this] { OpenURL(); });
    ReportDisplay();
}

// The link between one video and the next: it asks ZelvoAds for another, in the same positioned or
// unpositioned form as this one. Without a ZelvoAds the chain ends here.
void ZelvoAdsVideo::OnVideoEnded(Engine::VideoPlayer& player) {
    // A video without frames ends as soon as it starts; rotating on would do so every frame.
    if (player.Length() <= 0) {
        Engine::Log::Warning("House ads: the video ad " + player.Source().string() +
                             " has no frames; the video ads stop");
        return;
    }
    if (!_zelvoAds) return;
    if (withPosition) {
        _zelvoAds->ShowVideoWithPosition(Pos.x, Pos.y);
    } else {
        _zelvoAds->ShowVideoAd();
    }
}

// Only logs. As OnVideoEnded is the one place in this view that asks for another video, a failed
// one ends the chain.
void ZelvoAdsVideo::OnPrepareFailed() {
    Engine::Log::Warning("House ads: the video ad of \"" + appName +
                         "\" cannot be played; the video ads stop");
}

}  // namespace ZelvoInteractive::ZelvoAds
