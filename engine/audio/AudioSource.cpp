/*
 * Guards the settings of a source and ties its playback to the audio system. Enabling registers
 * the source and disabling stops and unregisters it, while Play only changes the playback's state.
 * Sound comes later, when the system's mixing renders the playback at the effective volume.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), volume_(other.volume_), output_(other.output_) {
    playback_.SetClip(other.Clip());
    playback_.loop = other.Loop();
    playback_.pitch = other.Pitch();
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Warning("Audio source \"" + Name() + "\": volume is not a number; it stays " +
                     std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        Log::Warning("Audio source \"" + Name() + "\": pitch is not a number; it stays " +
                     std::to_string(playback_.pitch));
        return;
    }
    playback_.pitch = std::clamp(pitch, 0.0f, 3.0f);
}

float AudioSource::EffectiveVolume() const {
    // A volume of 0.5 through a group at -20 dB gives 0.5 * 0.1 = 0.05.
    return output_ ? volume_ * output_->Gain() : volume_;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio source \"" + Name() + "\" is disabled or inactive and cannot play");
        return;
    }
    if (!Clip() || Clip()->Frames() == 0) {
        Log::Warning("Audio source \"" + Name() + "\" has no clip to play");
        // Also puts the position back to the beginning.
        playback_.Stop();
        return;
    }
    playback_.Play();
}

void AudioSource::OnEnable() {
    GetRuntime().Service<AudioSystem>().Register(*this);
}

void AudioSource::OnDisable() {
    playback_.Stop();
    // Unlike OnEnable, this copes with a runtime that has no audio system; the playback has been
    // stopped either way.
    if (auto* system = GetRuntime().FindService<AudioSystem>()) system->Unregister(*this);
}

}  // namespace Engine
