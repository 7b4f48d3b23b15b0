/*
 * Makes the clips that sources play, either from samples handed in or from a computed sine wave.
 * Both ways check their input before the private constructor runs; bad input is logged and becomes
 * a clip of no frames, so a caller gets a clip in every case and never null.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Empty() {
    // One channel and a positive rate keep the divisions in Frames() and Length() defined even
    // without samples.
    return std::shared_ptr<AudioClip>(new AudioClip({}, 1, 44100));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int channels,
                                                  int sampleRate) {
    // The channel count is checked before it divides.
    const bool valid = (channels == 1 || channels == 2) && sampleRate > 0 &&
                       samples.size() % static_cast<size_t>(channels) == 0;
    if (!valid) {
        Log::Error("Audio clip: " + std::to_string(samples.size()) + " samples in " +
                   std::to_string(channels) + " channels at " + std::to_string(sampleRate) +
                   " Hz do not make a sound (1 or 2 channels, whole frames, a positive rate); "
                   "the clip is empty");
        return Empty();
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(samples), channels, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, float amplitude,
                                           int sampleRate) {
    const bool valid = std::isfinite(frequency) && frequency > 0 && std::isfinite(seconds) &&
                       seconds >= 0 && std::isfinite(amplitude) && sampleRate > 0;
    if (!valid) {
        Log::Error("Audio clip: a tone of " + std::to_string(frequency) + " Hz for " +
                   std::to_string(seconds) + " s cannot be made; the clip is empty");
        return Empty();
    }
    // Rounded to the nearest whole frame: 0.01 s at 44100 Hz gives 441 frames. Zero seconds pass
    // the check and give no frames.
    const auto frames = static_cast<size_t>(std::llround(seconds * sampleRate));
    std::vector<float> samples(frames);
    const double step = 2.0 * Math::kPi * frequency / sampleRate;
    // Each phase comes from the index in double precision, not from a running sum, so rounding
    // errors do not pile up over a long tone.
    for (size_t i = 0; i < frames; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(samples), 1, sampleRate));
}

}  // namespace Engine
