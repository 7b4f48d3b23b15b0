#pragma once
// A source of sound on a scene object: plays a clip at a volume and pitch, once or looped,
// routed through a group of a mixer.
//
// Sound plays in real time: the global time scale does not slow it. A source plays only while
// it is enabled on an active object; disabling it stops it. While the listener is paused
// (AudioSystem::SetListenerPaused) every source holds its place and is silent, and it goes on
// from there when the listener resumes.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy takes the settings, not the playback: it starts stopped.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return playback_.Clip(); }
    // Stops whatever was playing.
    void SetClip(std::shared_ptr<AudioClip> clip) { playback_.SetClip(std::move(clip)); }
    float Volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    void SetVolume(float volume);
    float Pitch() const { return playback_.pitch; }
    // Clamped to 0..3; playing backwards is not supported. A value that is not a number is
    // refused with a warning.
    void SetPitch(float pitch);
    bool Loop() const { return playback_.loop; }
    void SetLoop(bool loop) { playback_.loop = loop; }

    // The mixer group the source plays through; none plays at the source's own volume.
    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return output_; }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }
    // The source's volume times its group's gain.
    float EffectiveVolume() const;

    // From the beginning, also when it was playing or paused; a stopped source starts at the
    // time set with SetTime, which is the beginning unless moved. A disabled source, or one
    // without a clip, does not play, with a warning.
    void Play();
    void Pause() { playback_.Pause(); }
    // Goes on from where it was paused.
    void Resume() { playback_.Resume(); }
    void Stop() { playback_.Stop(); }
    // Playing, and not paused (the listener's pause does not count).
    bool IsPlaying() const { return playback_.State() == PlaybackState::Playing; }
    bool IsPaused() const { return playback_.State() == PlaybackState::Paused; }
    // In seconds from the clip's start.
    double Time() const { return playback_.Position(); }
    void SetTime(double seconds) { playback_.SetPosition(seconds); }

    void OnEnable() override;
    void OnDisable() override;

    // For the audio system's mixing.
    AudioPlayback& Playback() { return playback_; }

  private:
    AudioPlayback playback_;
    float volume_ = 1;
    std::shared_ptr<AudioMixerGroup> output_;
};

}  // namespace Engine
