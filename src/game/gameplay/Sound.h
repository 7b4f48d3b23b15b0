#pragma once
// One named sound cue of the audio manager's list. Gameplay code plays and stops cues by
// `name`, exactly as written here.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

struct Sound {
    std::string name;
    std::shared_ptr<Engine::AudioClip> clip;
    // 0..1.
    float volume = 1;
    // 0.1..3; 1 plays the clip as recorded.
    float pitch = 1;
    bool loop = false;
    // The player made for this cue when the manager is set up.
    Engine::Ref<Engine::AudioSource> source;
};
