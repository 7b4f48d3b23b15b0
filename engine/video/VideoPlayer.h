#pragma once
// A video player component: prepares a file of our container format (VideoFile.h), plays it
// into a texture, and reports its length, its current time and its end.
//
//   auto* player = object->AddComponent<Engine::VideoPlayer>();
//   player->SetSource(cachePath);
//   player->SetTargetTexture(texture);       // the texture a picture shows
//   player->Prepared.Add([](Engine::VideoPlayer& p) { p.Play(); });
//   player->Prepare();
//
// Preparing opens the file in the player's next update, never inside Prepare(), so handlers
// added right after the call still hear the outcome. Play() on an unprepared player prepares
// it first and plays when ready; on a player that reached the end it starts again from 0.
// Time runs while the component is active and enabled, in real time by default so an ad keeps
// playing while the game is paused (VideoClock::GameTime follows the time scale instead).
//
// Back ends (VideoSource.h): Decoding draws every frame into the texture; ClockOnly, for
// headless runs, reads only the file's header and runs the clock. The runtime's VideoSystem
// chooses for every player.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/io/Texture.h"
#include "engine/video/VideoSource.h"

namespace Engine {

// The runtime-wide video settings.
class VideoSystem : public RuntimeService {
  public:
    explicit VideoSystem(Runtime&) {}
    VideoBackend Backend() const { return backend_; }
    // Applies to players prepared from now on.
    void SetBackend(VideoBackend backend) { backend_ = backend; }

  private:
    VideoBackend backend_ = VideoBackend::Decoding;
};

enum class VideoClock { RealTime, GameTime };

class VideoPlayer : public Component {
  public:
    VideoPlayer() = default;
    // A copy (a cloned template) keeps the settings and the target texture, not the playback.
    VideoPlayer(const VideoPlayer& other);

    const std::filesystem::path& Source() const { return source_; }
    // A new source stops playback and forgets the prepared file.
    void SetSource(std::filesystem::path path);
    const std::shared_ptr<Texture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<Texture> texture);
    bool IsLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    VideoClock Clock() const { return clock_; }
    void SetClock(VideoClock clock) { clock_ = clock; }

    void Prepare();
    void Play();
    void Pause();
    // Stops and goes back to the start; the file stays prepared.
    void Stop();

    bool IsPrepared() const { return state_ == State::Prepared; }
    bool IsPlaying() const { return playing_; }
    // Seconds into the video, and its whole length (0 until prepared).
    double Time() const { return time_; }
    double Length() const;

    // Raised once per successful Prepare.
    Event<VideoPlayer&> Prepared;
    // Raised when preparing fails, with the reason (also logged).
    Event<VideoPlayer&, const std::string&> PrepareFailed;
    // Raised when playback reaches the end; a looping player raises it on every pass.
    Event<VideoPlayer&> Finished;

    void Update() override;

  private:
    enum class State { Unprepared, Preparing, Prepared, Failed };

    void OpenSource();
    void Advance(double seconds);
    void DrawCurrentFrame();

    std::filesystem::path source_;
    std::shared_ptr<Texture> target_;
    bool looping_ = false;
    VideoClock clock_ = VideoClock::RealTime;

    State state_ = State::Unprepared;
    std::unique_ptr<VideoSource> video_;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    double time_ = 0;
    // The frame last drawn, and into which texture, to draw only when either changes.
    int64_t drawnFrame_ = -1;
    const Texture* drawnInto_ = nullptr;
    Image backBuffer_;
    bool drawErrorLogged_ = false;
};

}  // namespace Engine
