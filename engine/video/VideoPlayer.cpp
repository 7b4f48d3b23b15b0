/*
 * Plays a video into a texture, driven by Update. Prepare and Play only record what is wanted; the
 * next Update opens the source, draws the first frame and raises Prepared or PrepareFailed. Later
 * updates advance the clock and draw the frame it points at. Events are raised after the player's
 * own state is settled, so handlers can call back into it.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

// The members left out take their defaults, so the copy starts unprepared at time 0 and must open
// the source itself. Both players then draw into the same texture.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      source_(other.source_),
      target_(other.target_),
      looping_(other.looping_),
      clock_(other.clock_) {}

void VideoPlayer::SetSource(std::filesystem::path path) {
    source_ = std::move(path);
    video_.reset();
    state_ = State::Unprepared;
    playing_ = false;
    playWhenPrepared_ = false;
    time_ = 0;
    // No frame number equals -1, so the next draw cannot be skipped as already done.
    drawnFrame_ = -1;
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<Texture> texture) {
    target_ = std::move(texture);
    drawnFrame_ = -1;
}

double VideoPlayer::Length() const {
    return video_ ? video_->Header().LengthSeconds() : 0;
}

void VideoPlayer::Prepare() {
    // A failed player passes this test, so calling Prepare again retries.
    if (state_ == State::Prepared || state_ == State::Preparing) return;
    state_ = State::Preparing;
}

void VideoPlayer::Play() {
    if (state_ != State::Prepared) {
        // While preparing is already under way, only this flag changes.
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    if (time_ >= Length() && !looping_) time_ = 0;
    playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
    // Also cancels a Play() that is still waiting for the file.
    playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
    Pause();
    time_ = 0;
    if (state_ == State::Prepared) DrawCurrentFrame();
}

void VideoPlayer::Update() {
    if (state_ == State::Preparing) {
        OpenSource();
        return;  // the first frame shows; time starts with the next update
    }
    if (!playing_) return;
    const Engine::Time& time = GetRuntime().GetTime();
    Advance(clock_ == VideoClock::RealTime ? time.realDeltaTime : time.deltaTime);
}

void VideoPlayer::OpenSource() {
    const VideoBackend backend = GetRuntime().Service<VideoSystem>().Backend();
    std::string error;
    video_ = OpenVideoSource(source_, backend, &error);
    if (!video_) {
        state_ = State::Failed;
        playWhenPrepared_ = false;
        Log::Error("VideoPlayer: cannot prepare " + source_.string() + ": " + error);
        PrepareFailed.Invoke(*this, error);
        return;
    }
    state_ = State::Prepared;
    time_ = 0;
    drawErrorLogged_ = false;
    DrawCurrentFrame();
    if (playWhenPrepared_) {
        // Playback starts before Prepared is raised, so a handler that calls Pause() or Stop() has
        // the last word.
        playWhenPrepared_ = false;
        playing_ = true;
    }
    Prepared.Invoke(*this);
}

void VideoPlayer::Advance(double seconds) {
    const double length = Length();
    time_ += seconds;
    if (time_ >= length) {
        if (looping_ && length > 0) {
            // With a length of 10, a step of 0.3 from 9.9 continues at 0.2, so looping does not
            // drift. The length test above keeps fmod from dividing by zero.
            time_ = std::fmod(time_, length);
        } else {
            // FrameAt clamps this to the last frame, which stays on screen.
            time_ = length;
            playing_ = false;
        }
        DrawCurrentFrame();
        Finished.Invoke(*this);
        return;
    }
    DrawCurrentFrame();
}

void VideoPlayer::DrawCurrentFrame() {
    if (!video_ || !target_ || video_->Header().frameCount == 0) return;
    const uint32_t frame = video_->Header().FrameAt(time_);
    if (frame == drawnFrame_ && target_.get() == drawnInto_) return;
    std::string error;
    // On failure drawnFrame_ keeps its old value, so the next call tries again.
    if (!video_->DrawFrame(frame, backBuffer_, &error)) {
        // A damaged frame keeps the last good one on screen; say so once per file.
        if (!error.empty() && !drawErrorLogged_) {
            Log::Error("VideoPlayer: cannot draw frame " + std::to_string(frame) + " of " +
                       source_.string() + ": " + error);
            drawErrorLogged_ = true;
        }
        return;
    }
    target_->SwapImage(backBuffer_);
    drawnFrame_ = frame;
    drawnInto_ = target_.get();
}

}  // namespace Engine
