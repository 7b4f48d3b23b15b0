/*
 * Plays looping music on one audio source and one-shot effects on another, while the saved volumes
 * go to a mixer. Wake settles which copy stays and registers the availability check; Initialize
 * later reads the save record. Music changes either at once or through a routine of two halves
 * that swaps the clip between them, and both paths use the Initialized flag, which keeps repeated
 * menu requests from restarting the loop. Fades move the source's own volume and leave the mixer
 * alone.
 */
#include "src/kit/screens/Vrenn_SFXController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::SoundType;

Vrenn_SFXController* Vrenn_SFXController::Instance() {
    return instance_.Get();
}

void Vrenn_SFXController::Wake() {
    if (instance_ && instance_.Get() != this) {
        // Leaves at the end of this frame (destroying the object under its own running wake
        // would free it while the runtime still uses it) and never plays anything.
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance_ = this;
    GetRuntime().MarkPersistent(&GetSceneObject());
    // The check looks the instance up on each call, so it turns false again once OnDestroy has
    // cleared the reference.
    GameManager::RegisterSFXControllerCheck([] { return Instance() != nullptr; });
}

void Vrenn_SFXController::OnDestroy() {
    // A rejected copy is destroyed too, and must not clear the reference to the controller that
    // stays.
    if (instance_.Get() == this) instance_.Reset();
}

void Vrenn_SFXController::Initialize() {
    LoadDefaultVolumes();
}

void Vrenn_SFXController::LoadDefaultVolumes() {
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) {
        Engine::Log::Warning(
            "The audio controller found no save record; the mixer keeps its volumes");
        return;
    }
    SetMusicVolume(record->MusicVolume);
    SetSFXVolume(record->SFXVolume);
}

void Vrenn_SFXController::PlayMusicLoop(SoundType type) {
    Engine::AudioSource* music = BGAudioSource.Get();
    // Leaving before Initialized is set lets a later menu request still start the loop once a
    // source exists.
    if (!music) return;
    if (type == SoundType::GamePlayMusic) {
        music->SetClip(GamePlayMusic);
        music->Play();
    } else if (type == SoundType::MenusMusic) {
        // Every menu screen asks for the menu loop; only the first request starts it.
        if (Initialized) return;
        Initialized = true;
        music->SetVolume(MenusMusicVolume);
        music->SetClip(MenusMusic);
        music->Play();
    }
}

// Initialized stays set during a pause, so a menu request made meanwhile does not restart the loop
// from its beginning.
void Vrenn_SFXController::PauseMusicLoop() {
    if (Engine::AudioSource* music = BGAudioSource.Get()) music->Pause();
}

void Vrenn_SFXController::ResumMusicLoop() {
    if (Engine::AudioSource* music = BGAudioSource.Get()) music->Resume();
}

void Vrenn_SFXController::StopMusicLoop() {
    // Cleared even without a source, so the next menu request starts the loop again.
    Initialized = false;
    if (Engine::AudioSource* music = BGAudioSource.Get()) music->Stop();
}

void Vrenn_SFXController::CrossFadeMusicLoop(SoundType type) {
    std::shared_ptr<Engine::AudioClip> clip;
    if (type == SoundType::GamePlayMusic) {
        // Gameplay music displaces the menu loop, so the next PlayMusicLoop(MenusMusic) has to
        // start it afresh.
        Initialized = false;
        clip = GamePlayMusic;
    } else if (type == SoundType::MenusMusic) {
        clip = MenusMusic;
    }
    // Two fades on one source would fight over its volume: the newer request wins.
    if (fadeRoutine_) StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(Fade(FadeLength(), FadeType::Out, std::move(clip)));
}

float Vrenn_SFXController::FadeLength() const {
    // The result is above zero in every case, because Fade divides by it; a NaN setting fails this
    // comparison too and gets the default.
    if (SoundFadeDuration > 0) return SoundFadeDuration;
    Engine::Log::Warning("SoundFadeDuration " + std::to_string(SoundFadeDuration) +
                         " is not above 0; cross-fades use " +
                         std::to_string(kDefaultFadeDuration) + " s for each half");
    return kDefaultFadeDuration;
}

// Each half takes `length` seconds of real time: the volume moves once a frame by that frame's
// real duration, so the fade neither slows with the time scale nor depends on the frame rate.
Engine::Routine Vrenn_SFXController::Fade(float length, FadeType kind,
                                          std::shared_ptr<Engine::AudioClip> clip) {
    const float start = kind == FadeType::In ? 0.0f : 1.0f;
    fade_ = {kind, 0};
    float elapsed = 0;
    while (true) {
        fade_.fraction = std::clamp(elapsed / length, 0.0f, 1.0f);
        // The source is looked up again each frame since it may vanish between frames; the timing
        // runs on without it. Fading in over 0.5 s to a volume of 1, 0.25 s elapsed gives fraction
        // 0.5 and volume 0.5.
        if (Engine::AudioSource* music = BGAudioSource.Get())
            music->SetVolume(start + fade_.fraction * (GamePlayVolume - start));
        if (fade_.fraction >= 1) break;
        co_await Engine::NextFrame{};
        elapsed += GetRuntime().GetTime().realDeltaTime;
    }
    if (kind == FadeType::In) {
        // Only the second half clears the id, because the whole cross-fade counts as running until
        // then.
        fadeRoutine_ = 0;
        co_return;
    }
    if (Engine::AudioSource* music = BGAudioSource.Get()) {
        // A null clip is set as well, which takes the old music off the source and leaves nothing
        // to play.
        music->SetClip(clip);
        if (clip) music->Play();
    }
    co_await Fade(length, FadeType::In, std::move(clip));
}

std::shared_ptr<Engine::AudioClip> Vrenn_SFXController::OneShotClip(SoundType type) const {
    switch (type) {
        case SoundType::GameSplash:
            return SplashScreen;
        case SoundType::LevelComplete:
            return LevelComplete;
        case SoundType::LevelFailed:
            return LevelFailed;
        case SoundType::ButtonPressed:
            return ButtonPress;
        case SoundType::CountDown:
            return CountDown;
        case SoundType::VirtualItemPurchased:
            return VirtualItemPurchase;
        case SoundType::MenusMusic:
        case SoundType::GamePlayMusic:
            break;
    }
    return nullptr;
}

void Vrenn_SFXController::PlaySingleSFX(SoundType type) {
    Engine::AudioSource* effects = SFXAudioSource.Get();
    if (!effects) return;
    // A type without a clip leaves the source's current clip in place, so that one is replayed.
    if (std::shared_ptr<Engine::AudioClip> clip = OneShotClip(type)) effects->SetClip(clip);
    if (!effects->Clip()) return;
    effects->Play();
    // Counted under the requested type, and only if the source really started.
    if (effects->IsPlaying()) ++oneShotsPlayed_[type];
}

void Vrenn_SFXController::SetMusicVolume(float volume) {
    SetMixerParameter("MusicVolume", volume);
}

void Vrenn_SFXController::SetSFXVolume(float volume) {
    SetMixerParameter("SFXVolume", volume);
}

void Vrenn_SFXController::SetMixerParameter(const char* parameter, float value) {
    if (!SoundMixer) {
        Engine::Log::Warning(std::string("The audio controller has no mixer; ") + parameter +
                             " stays as it was");
        return;
    }
    SoundMixer->SetFloat(parameter, value);
}

std::optional<SoundType> Vrenn_SFXController::PlayingMusicLoop() const {
    const Engine::AudioSource* music = BGAudioSource.Get();
    // A paused loop still counts as held. The clip check matters because an empty source would
    // otherwise match a music field that was never assigned.
    if (!music || !(music->IsPlaying() || music->IsPaused()) || !music->Clip()) return std::nullopt;
    if (music->Clip() == MenusMusic) return SoundType::MenusMusic;
    if (music->Clip() == GamePlayMusic) return SoundType::GamePlayMusic;
    return std::nullopt;
}

std::optional<Vrenn_SFXController::FadeProgress> Vrenn_SFXController::RunningFade() const {
    // The runtime is asked as well as the id, since a routine that ended early never reaches the
    // line that zeroes the id.
    if (!fadeRoutine_ || !IsRoutineRunning(fadeRoutine_)) return std::nullopt;
    return fade_;
}

int Vrenn_SFXController::OneShotsPlayed(SoundType type) const {
    const auto found = oneShotsPlayed_.find(type);
    return found == oneShotsPlayed_.end() ? 0 : found->second;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
