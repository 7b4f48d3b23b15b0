#pragma once
// A sound: samples in -1..1, mono or stereo (interleaved), at a sample rate. Clips are
// resources, shared by every source that plays them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"

namespace Engine {

class AudioClip : public Resource {
  public:
    // Bad input (a channel count other than 1 or 2, a rate that is not positive, samples that
    // do not fill whole frames) logs an error and gives an empty clip.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, int channels,
                                                  int sampleRate);
    // A mono sine tone: content and tests make their sounds from these.
    static std::shared_ptr<AudioClip> Tone(float frequency, float seconds, float amplitude = 0.5f,
                                           int sampleRate = 44100);

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int64_t Frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // In seconds.
    double Length() const { return static_cast<double>(Frames()) / sampleRate_; }
    // One channel of one frame; a mono clip gives its one channel for every channel asked.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channel % channels_))];
    }

  private:
    static std::shared_ptr<AudioClip> Empty();
    AudioClip(std::vector<float> samples, int channels, int sampleRate)
        : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

    std::vector<float> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
};

}  // namespace Engine
