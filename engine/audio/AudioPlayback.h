#pragma once
// Where a source is in its clip and whether it plays: the part of a source that the mixing
// advances. Kept apart from the component so it can be driven without a runtime.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

enum class PlaybackState { Stopped, Playing, Paused };

class AudioPlayback {
  public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Stops whatever was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    PlaybackState State() const { return state_; }
    // From the beginning when it was playing or paused; when stopped, from the position set
    // (the beginning unless it was moved). Nothing without a clip.
    void Play();
    void Pause();
    void Resume();
    // Back to the beginning.
    void Stop();

    bool loop = false;
    // Speed of playback: 1 as recorded, 2 an octave up and twice as fast.
    float pitch = 1;

    // In seconds from the clip's start; setting it clamps to the clip (its last frame at most).
    double Position() const;
    void SetPosition(double seconds);

    // Plays `frames` frames of output at `outputRate`: the sound, times `gain`, is added to
    // `stereo` (two interleaved channels) unless that is null, and the position moves on.
    // A clip that is not looped stops at its end.
    void Render(float* stereo, int frames, int outputRate, float gain);

  private:
    // Moves the position by `frames` of the clip; false when the playback stopped at the end.
    bool Advance(double frames);
    float Interpolated(int channel) const;

    std::shared_ptr<AudioClip> clip_;
    PlaybackState state_ = PlaybackState::Stopped;
    double frame_ = 0;  // position in frames of the clip
};

}  // namespace Engine
