/*
 * Gives each authored sound its own audio source on this object, then plays and stops them by
 * name. Wake must run first, as it publishes the shared instance and makes the sources that
 * PlaySFX and StopSFX look up.
 */
#include "src/game/gameplay/MyAudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

Engine::Ref<MyAudioManager> MyAudioManager::instance;

namespace {

constexpr float kLowestPitch = 0.1f;
constexpr float kHighestPitch = 3.0f;

// Authored values outside their range are brought into it, with a line naming the cue; one
// that is not a number plays as recorded, at full volume.
float InRange(float value, float low, float high, const Sound& sound, const char* what) {
    // NaN is caught first because its comparisons are all false, so clamp would not correct it.
    // Otherwise a volume of 1.5 becomes 1 and a pitch of 0 becomes 0.1.
    const float kept = std::isnan(value) ? 1.0f : std::clamp(value, low, high);
    if (kept != value) {
        Engine::Log::Warning("MyAudioManager: the " + std::string(what) + " of the sound \"" +
                             sound.name + "\" is outside " + std::to_string(low) + ".." +
                             std::to_string(high) + "; it plays at " + std::to_string(kept));
    }
    return kept;
}

}  // namespace

void MyAudioManager::Wake() {
    // A second manager removes its whole scene object and returns before making sources, leaving
    // the first one in charge.
    if (instance && instance.Get() != this) {
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    for (Sound& sound : sounds)
        MakeSource(sound);
}

void MyAudioManager::MakeSource(Sound& sound) {
    if (!sound.clip)
        Engine::Log::Warning("MyAudioManager: the sound \"" + sound.name + "\" has no clip");
    auto* source = GetSceneObject().AddComponent<Engine::AudioSource>();
    source->SetOutputGroup(audioMixer);
    source->SetClip(sound.clip);
    source->SetVolume(InRange(sound.volume, 0, 1, sound, "volume"));
    source->SetPitch(InRange(sound.pitch, kLowestPitch, kHighestPitch, sound, "pitch"));
    source->SetLoop(sound.loop);
    // Stored in the authored record itself, hence the non-const reference; FindSource reads it
    // from there.
    sound.source = source;
}

// Names are compared exactly and the first match wins, so a later duplicate is never reached. An
// unknown name logs a warning and gives null, which both callers test.
Engine::AudioSource* MyAudioManager::FindSource(std::string_view name) {
    auto it = std::find_if(sounds.begin(), sounds.end(),
                           [&](const Sound& sound) { return sound.name == name; });
    if (it == sounds.end()) {
        Engine::Log::Warning("MyAudioManager: no sound is named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->source.Get();
}

void MyAudioManager::PlaySFX(std::string_view name) {
    if (Engine::AudioSource* source = FindSource(name)) source->Play();
}

void MyAudioManager::StopSFX(std::string_view name) {
    if (Engine::AudioSource* source = FindSource(name)) source->Stop();
}
