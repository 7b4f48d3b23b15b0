#pragma once
// The game kit's audio: one looping music source, one one-shot source and a mixer with the
// exposed volumes "MusicVolume" and "SFXVolume".
//
// It sits in the splash scene, survives every scene load and exists once: a later copy
// destroys its own object when it wakes. The menu loop runs on across menu screens without a
// break (PlayMusicLoop(MenusMusic) does nothing while it plays); gameplay restarts its loop.
// Cross-fades run in real time, so they also run while the game is paused.
//
// Kit code asks GameManager::IsSFXControllerAvailable() before every call. Main thread only.
#include <map>
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/shared/SoundType.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_SFXController : public Engine::Component {
  public:
    enum class FadeType { In = 0, Out = 1 };

    // The one controller; null until one has woken, and once it is destroyed.
    static Vrenn_SFXController* Instance();

    // Seconds of real time for each half of a cross-fade; not above 0 warns and uses the
    // default.
    static constexpr float kDefaultFadeDuration = 0.5f;
    float SoundFadeDuration = kDefaultFadeDuration;

    // ---- authored clips, sources and mixer ----
    std::shared_ptr<Engine::AudioClip> SplashScreen;
    std::shared_ptr<Engine::AudioClip> MenusMusic;
    std::shared_ptr<Engine::AudioClip> GamePlayMusic;
    float MenusMusicVolume = 1.0f;
    // Where every cross-fade ends.
    float GamePlayVolume = 1.0f;
    std::shared_ptr<Engine::AudioClip> LevelComplete;
    std::shared_ptr<Engine::AudioClip> LevelFailed;
    std::shared_ptr<Engine::AudioClip> CountDown;
    std::shared_ptr<Engine::AudioClip> ButtonPress;
    std::shared_ptr<Engine::AudioClip> VirtualItemPurchase;
    Engine::Ref<Engine::AudioSource> BGAudioSource;
    Engine::Ref<Engine::AudioSource> SFXAudioSource;
    std::shared_ptr<Engine::AudioMixer> SoundMixer;

    // The menu loop is playing.
    bool Initialized = false;

    void Wake() override;
    void OnDestroy() override;

    // The mixer takes the saved volumes.
    void Initialize();
    void LoadDefaultVolumes();

    void PlayMusicLoop(Generic::SoundType type);
    void PauseMusicLoop();
    void ResumMusicLoop();
    void StopMusicLoop();
    // Fades the music out to GamePlayVolume, switches to the clip of `type` (none for the
    // types that are not music) and fades it in; replaces a cross-fade that is running.
    void CrossFadeMusicLoop(Generic::SoundType type);
    // Plays the one-shot of `type`, cutting off the one playing; the music types replay the
    // current one-shot.
    void PlaySingleSFX(Generic::SoundType type);

    // The mixer parameters, in the mixer's units; passed on unchanged.
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);

    // ---- for the state dump ----
    // The loop the music source holds while it plays: MenusMusic or GamePlayMusic.
    std::optional<Generic::SoundType> PlayingMusicLoop() const;
    struct FadeProgress {
        FadeType kind = FadeType::Out;
        // 0..1 through the running half.
        float fraction = 0;
    };
    std::optional<FadeProgress> RunningFade() const;
    // How many requests for the one-shot of `type` started the one-shot source since the
    // controller woke.
    int OneShotsPlayed(Generic::SoundType type) const;

  private:
    Engine::Routine Fade(float length, FadeType kind, std::shared_ptr<Engine::AudioClip> clip);
    std::shared_ptr<Engine::AudioClip> OneShotClip(Generic::SoundType type) const;
    float FadeLength() const;
    void SetMixerParameter(const char* parameter, float value);

    static inline Engine::Ref<Vrenn_SFXController> instance_;
    Engine::RoutineId fadeRoutine_ = 0;
    FadeProgress fade_;
    std::map<Generic::SoundType, int> oneShotsPlayed_;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
