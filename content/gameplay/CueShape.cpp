#include "content/gameplay/CueShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace Content {
namespace {

// Low enough to keep a dozen cues small, high enough for the hiss of a sword or a shot.
constexpr int kSampleRate = 22050;
// Rises from silence over this long, so that no cue starts with a click.
constexpr float kAttackSeconds = 0.005f;

}  // namespace

std::shared_ptr<Engine::AudioClip> SynthesiseCue(const CueShape& shape) {
    const int frames = std::max(1, static_cast<int>(shape.seconds * kSampleRate));
    std::vector<float> samples(static_cast<size_t>(frames));
    std::minstd_rand random(shape.seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    const float ratio = shape.endHertz / shape.startHertz;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hertz = shape.startHertz * std::pow(ratio, t / shape.seconds);
        phase += 2 * std::numbers::pi * hertz / kSampleRate;
        const float tone = static_cast<float>(std::sin(phase));
        const float mixed = (1 - shape.noise) * tone + shape.noise * white(random);
        const float envelope = std::min(1.0f, t / kAttackSeconds) * std::exp(-shape.decay * t);
        samples[static_cast<size_t>(i)] = shape.amplitude * envelope * mixed;
    }
    return Engine::AudioClip::FromSamples(std::move(samples), 1, kSampleRate);
}

}  // namespace Content
