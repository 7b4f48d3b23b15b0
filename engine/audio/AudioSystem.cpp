/*
 * Mixes the registered sources into one stereo buffer and hands it to the back end, once per
 * render phase through the hook set in the constructor. The back end first says how many frames it
 * wants; each source then adds its sound and moves on by that much, and the clamped sum is
 * submitted.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<SilentAudioBackend>()) {
    runtime.AddPhaseHook(FramePhase::Render, kEngineService, [this] { Mix(); });
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open();
    // The current back end is replaced only once a device has opened.
    if (!device) return false;
    backend_ = std::move(device);
    return true;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be rendered twice per mix, and so run at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& ref) { return ref.Get() == &source; });
}

void AudioSystem::Mix() {
    const int frames = backend_->FramesWanted(runtime_.GetTime().realDeltaTime);
    if (frames <= 0) return;
    // Drops references whose source is gone, because the loop below dereferences each one
    // unchecked.
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) { return !ref; });
    const bool wantsSamples = backend_->WantsSamples();
    // Zeroed for each mix because Render adds to what is there. Two floats per frame: 800 frames
    // take 1600.
    if (wantsSamples) buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    // The listener's pause holds every source where it is; the device hears silence.
    if (!listenerPaused_) {
        float* out = wantsSamples ? buffer_.data() : nullptr;
        for (const Ref<AudioSource>& source : sources_) {
            source->Playback().Render(out, frames, backend_->SampleRate(),
                                      source->EffectiveVolume());
        }
    }
    if (!wantsSamples) return;
    // Many loud sources together must not wrap around in the device's format.
    for (float& sample : buffer_)
        sample = std::clamp(sample, -1.0f, 1.0f);
    backend_->Submit(buffer_.data(), frames);
}

}  // namespace Engine
