#pragma once
// Makes the clips of the sound cues: short synthesised sounds, a tone sweeping between two
// pitches mixed with noise under a decaying envelope, so that each cue is recognisable
// without any recorded media.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Content {

struct CueShape {
    float seconds = 0.3f;
    // The tone sweeps from startHertz to endHertz (evenly in pitch) over the clip.
    float startHertz = 440;
    float endHertz = 440;
    // 0 is a pure tone, 1 pure noise.
    float noise = 0;
    // How fast the sound dies away, per second; 0 holds it to the end (loops).
    float decay = 8;
    float amplitude = 0.6f;
    uint32_t seed = 1;
};

std::shared_ptr<Engine::AudioClip> SynthesiseCue(const CueShape& shape);

}  // namespace Content
