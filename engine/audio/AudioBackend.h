#pragma once
// Where mixed sound goes. The audio system mixes on the main thread, once a frame, and hands
// the back end as many frames as it asks for; the back end's clock thus decides how far
// sources move on.
#include <string_view>

namespace Engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Output frames per second.
    virtual int SampleRate() const = 0;
    // How many frames to mix now, after a frame of `realDeltaTime` seconds.
    virtual int FramesWanted(float realDeltaTime) = 0;
    // False when the back end discards what it is given, so mixing can skip the samples and
    // only move the sources on.
    virtual bool WantsSamples() const = 0;
    // Two interleaved channels per frame, in -1..1.
    virtual void Submit(const float* stereo, int frames) = 0;
};

// Plays nothing and keeps time: each frame it asks for exactly as much sound as the frame
// lasted, so sources stop, loop and report their position as if they were heard. Headless
// runs, servers and tests use it; it is also what the system falls back on without a device.
class SilentAudioBackend : public AudioBackend {
  public:
    explicit SilentAudioBackend(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    std::string_view Name() const override { return "silent"; }
    int SampleRate() const override { return sampleRate_; }
    int FramesWanted(float realDeltaTime) override;
    bool WantsSamples() const override { return false; }
    void Submit(const float* /*stereo*/, int /*frames*/) override {}

  private:
    int sampleRate_;
    // Fractions of a frame carried over, so that frame times that are not whole numbers of
    // samples add up without drift.
    double carried_ = 0;
};

}  // namespace Engine
