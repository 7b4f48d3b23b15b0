#pragma once
// Sound out of the machine's speakers through an SDL audio device, fed from the main thread
// through SDL's queue. No audio callback runs on another thread, so nothing is shared and
// nothing is locked.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SdlAudioBackend : public AudioBackend {
  public:
    // The default device, or null (with a warning that says why) when none opens.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL"; }
    int SampleRate() const override { return sampleRate_; }
    // Tops the device's queue up to a little more than two frames' worth of sound, so it never
    // runs dry between two frames and the delay stays short.
    int FramesWanted(float realDeltaTime) override;
    bool WantsSamples() const override { return true; }
    void Submit(const float* stereo, int frames) override;

  private:
    SdlAudioBackend(uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}

    uint32_t device_;
    int sampleRate_;
    bool warnedQueue_ = false;
};

}  // namespace Engine
