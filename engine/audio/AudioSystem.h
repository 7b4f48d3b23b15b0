#pragma once
// The audio system: mixes every playing source once a frame (in the render phase, beside the
// picture) into the back end, and holds the listener's pause.
//
// It starts with the silent back end, which keeps every source's time as if it were heard;
// the windowed game asks for the sound device with OpenDevice, and stays silent when there is
// none.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AudioSource;

class AudioSystem : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Audio;

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // Plays through the machine's sound device. False, and silent as before, when none opens.
    bool OpenDevice();
    // Replaces the back end (tests capture the mix with one of their own).
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    std::string_view BackendName() const { return backend_->Name(); }

    // While paused, every source holds its place and nothing is heard.
    bool ListenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    // Kept by sources as they are enabled and disabled.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

  private:
    // The render phase: this frame's share of sound.
    void Mix();

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<float> buffer_;
    bool listenerPaused_ = false;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kAudioSystemRegistered = RegisterEngineService<AudioSystem>();

}  // namespace Engine
