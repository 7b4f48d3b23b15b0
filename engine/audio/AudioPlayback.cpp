#include "engine/audio/AudioPlayback.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioPlayback::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayback::Play() {
    // A stopped playback starts where SetPosition put it (the beginning unless moved); a
    // running or paused one starts over.
    if (state_ != PlaybackState::Stopped) frame_ = 0;
    state_ = clip_ && clip_->Frames() > 0 ? PlaybackState::Playing : PlaybackState::Stopped;
}

void AudioPlayback::Pause() {
    if (state_ == PlaybackState::Playing) state_ = PlaybackState::Paused;
}

void AudioPlayback::Resume() {
    if (state_ == PlaybackState::Paused) state_ = PlaybackState::Playing;
}

void AudioPlayback::Stop() {
    state_ = PlaybackState::Stopped;
    frame_ = 0;
}

double AudioPlayback::Position() const {
    return clip_ ? frame_ / clip_->SampleRate() : 0;
}

void AudioPlayback::SetPosition(double seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    // At most the last frame: the position must always name a frame that exists.
    const double last = static_cast<double>(std::max<int64_t>(clip_->Frames() - 1, 0));
    frame_ = std::clamp(seconds * clip_->SampleRate(), 0.0, last);
}

void AudioPlayback::Render(float* stereo, int frames, int outputRate, float gain) {
    if (state_ != PlaybackState::Playing || frames <= 0 || outputRate <= 0) return;
    const double step = static_cast<double>(pitch) * clip_->SampleRate() / outputRate;
    if (!stereo) {
        Advance(step * frames);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        stereo[2 * i] += gain * Interpolated(0);
        stereo[2 * i + 1] += gain * Interpolated(1);
        if (!Advance(step)) return;
    }
}

bool AudioPlayback::Advance(double frames) {
    const double length = static_cast<double>(clip_->Frames());
    frame_ += frames;
    if (frame_ < length) return true;
    if (loop) {
        frame_ = std::fmod(frame_, length);
        return true;
    }
    Stop();
    return false;
}

float AudioPlayback::Interpolated(int channel) const {
    // Linear interpolation between the two frames around the position; past the last frame a
    // looped clip continues with its first, an unlooped one fades to silence.
    const int64_t frames = clip_->Frames();
    const auto index = static_cast<int64_t>(frame_);
    const float fraction = static_cast<float>(frame_ - static_cast<double>(index));
    const float here = clip_->Sample(index, channel);
    const int64_t nextIndex = index + 1 < frames ? index + 1 : (loop ? 0 : -1);
    const float next = nextIndex >= 0 ? clip_->Sample(nextIndex, channel) : 0.0f;
    return here + (next - here) * fraction;
}

}  // namespace Engine
