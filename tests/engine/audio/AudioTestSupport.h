#pragma once
// Helpers for the audio tests: a back end that keeps what it is given, and clips of a steady
// level, whose mix is easy to predict.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace Engine::Testing {

// Keeps time like the silent back end, at a low rate so the numbers stay small, and records
// every frame it is handed.
class CapturingBackend : public AudioBackend {
  public:
    static constexpr int kRate = 1000;
    explicit CapturingBackend(std::vector<float>* captured) : captured_(captured) {}

    std::string_view Name() const override { return "capture"; }
    int SampleRate() const override { return kRate; }
    int FramesWanted(float realDeltaTime) override { return clock_.FramesWanted(realDeltaTime); }
    bool WantsSamples() const override { return true; }
    void Submit(const float* stereo, int frames) override {
        captured_->insert(captured_->end(), stereo, stereo + 2 * frames);
    }

  private:
    std::vector<float>* captured_;
    SilentAudioBackend clock_{kRate};
};

// A mono clip that holds one level for its whole length.
inline std::shared_ptr<AudioClip> SteadyClip(float level, float seconds, int rate) {
    const auto frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
    return AudioClip::FromSamples(std::vector<float>(frames, level), 1, rate);
}

}  // namespace Engine::Testing
