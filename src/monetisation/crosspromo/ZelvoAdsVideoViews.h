/*
 * Gives ZelvoAdView three forms that play video, each holding a reference to its player and the
 * ids of its callbacks. Texts, links and the ZelvoAds to report back to come in through CreateAd
 * or, for the native and video views, also CreateAdWithPosition, with BuildAd as the part those
 * two share. An id of 0 means that nothing is subscribed or running. The overrides let code that
 * knows only the base class read the ad type and the name text.
 */
#pragma once
// The house-ad views that play video: the interstitial video (countdown, close button from
// 5 s, a still image and a replay button at the end), the native video (plays once) and the
// video ad (videos back to back while it exists). Each finds its video player below itself
// when it wakes; the template points the player at the texture the ad image shows.
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/math/Vector3.h"
#include "engine/video/VideoPlayer.h"
#include "src/monetisation/crosspromo/ZelvoAdView.h"

namespace ZelvoInteractive::ZelvoAds {

// Runs through preparing, playing and ended, and from ended back to playing on a replay.
// CloseTimer and adStarted together tell the state.
class ZelvoAdsInterstitialVideo : public ZelvoAdView {
  public:
    ZelvoAdData Components;
    Engine::Ref<Engine::SceneObject> LoaderPanel;
    Engine::Ref<Engine::SceneObject> ReplayButton;
    Engine::Ref<Engine::Text> VideoTimer;
    // The picture shown while the video plays, taken from the ad image in CreateAd and restored on
    // a replay.
    std::shared_ptr<Engine::Resource> InterstitialVideoTex;
    // Seconds since playback began, counted in whole steps; -1 until the video has started.
    float CloseTimer = -1;
    // Seconds of video left, recomputed from the player's time on each tick rather than counted
    // down, so late ticks do not add up to an error.
    double videoTimer = 0;
    double videoMaxTimer = 0;
    // Keeps the countdown loop alive; it must be true before StartCountdown, or the routine ends
    // at once.
    bool adStarted = false;
    static constexpr float kCloseDelay = 5;
    // A video still not playing this long after the showing gets its close button anyway.
    static constexpr float kPrepareTimeout = 10;

    void Wake() override;
    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  const std::filesystem::path& videoURL, ZelvoAds* zelvoAds);
    // Does nothing unless the player is still prepared.
    void ReplayVideo();
    void CloseInterstitial();
    Engine::VideoPlayer* Player() const { return player_.Get(); }

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::INTERSTITIALVIDEO; }
    const Engine::Text* NameText() const override { return Components.Name.Get(); }
    const Engine::Text* RatingValueText() const override { return Components.RateStarsValue.Get(); }
    const Engine::Button* CloseButton() const override { return Components.CloseBtn.Get(); }

  private:
    void OnPrepared();
    void OnVideoEnded();
    void StartCountdown();
    Engine::Routine Countdown();
    Engine::Routine PrepareTimeout();
    void ShowCloseButton();
    void StopListening();

    Engine::Ref<Engine::VideoPlayer> player_;
    Engine::CallbackId download_ = 0;
    Engine::CallbackId close_ = 0;
    Engine::CallbackId prepared_ = 0;
    Engine::CallbackId failed_ = 0;
    Engine::CallbackId finished_ = 0;
    // Kept so that a replay or a new CreateAd can stop the routine already running before it
    // starts another.
    Engine::RoutineId countdown_ = 0;
    Engine::RoutineId timeout_ = 0;
};

class ZelvoAdsNativeVideo : public ZelvoAdView {
  public:
    ZelvoAdData Components;
    Engine::Ref<Engine::InterfaceRect> NativeObject;
    Engine::Ref<Engine::SceneObject> LoaderPanel;

    void Wake() override;
    // The order of the arguments differs between the views, and here videoURL comes before url
    // while BuildAd takes them the other way round. Strings convert to paths implicitly, so a
    // mix-up may not be caught by the compiler.
    void CreateAd(ZelvoAds* zelvoAds, const std::string& name, const std::string& promo,
                  const std::filesystem::path& videoURL, const std::string& url);
    void CreateAdWithPosition(ZelvoAds* zelvoAds, float PosX, float PosY, const std::string& name,
                              const std::string& promo, const std::filesystem::path& videoURL,
                              const std::string& url);
    // Expects _zelvoAds to be set already; the create methods do that first.
    void BuildAd(const std::string& name, const std::string& promo, const std::string& url,
                 const std::filesystem::path& videoURL);
    Engine::VideoPlayer* Player() const { return player_.Get(); }

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::NATIVE; }
    const Engine::Text* NameText() const override { return Components.Name.Get(); }
    const Engine::Text* RatingValueText() const override { return Components.RateStarsValue.Get(); }

  private:
    Engine::Ref<Engine::VideoPlayer> player_;
    Engine::CallbackId download_ = 0;
    // Set only while a preparation is awaited; the callback removes itself and zeroes this when it
    // runs.
    Engine::CallbackId prepared_ = 0;
};

// Unlike the other two, this view subscribes in OnEnable and not per ad, so one pair of callbacks
// serves each video it is given.
class ZelvoAdsVideo : public ZelvoAdView {
  public:
    Engine::Ref<Engine::Text> AppName;
    Engine::Ref<Engine::InterfaceRect> VideoObject;
    // Chooses which ZelvoAds call follows the end of the video; both create methods set it, so a
    // reused view does not keep the old choice.
    bool withPosition = false;
    // Meaningful only while withPosition is true; CreateAd leaves it as it was.
    Engine::Vector2 Pos{0, 0};

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CreateAd(const std::filesystem::path& videoUrl, const std::string& name,
                  const std::string& appurl, ZelvoAds* zelvoAds);
    void CreateAdWithPosition(float PosX, float PosY, const std::filesystem::path& videoUrl,
                              const std::string& name, const std::string& appurl,
                              ZelvoAds* zelvoAds);
    void BuildAd(const std::filesystem::path& videoUrl, const std::string& name,
                 const std::string& appurl);
    Engine::VideoPlayer* Player() const { return player_.Get(); }

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::VIDEO; }
    const Engine::Text* NameText() const override { return AppName.Get(); }

  private:
    // Asks for the next video, except after one of length 0.
    void OnVideoEnded(Engine::VideoPlayer& player);
    void OnPrepareFailed();

    Engine::Ref<Engine::VideoPlayer> player_;
    Engine::CallbackId download_ = 0;
    Engine::CallbackId finished_ = 0;
    Engine::CallbackId failed_ = 0;
};

}  // namespace ZelvoInteractive::ZelvoAds
