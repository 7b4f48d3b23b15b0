/*
 * Supplies the kit's sound: a mixer registered as a shared resource, and a builder for the
 * controller that plays through it. The cue shapes below are plain data until the builder turns
 * them into clips. The builder loads the mixer first, then routes one looping source to the music
 * group and one single-shot source to the effects group. The mixer must therefore be registered
 * before the builder runs.
 */
#include "content/kit/KitAudio.h"

#include <memory>

#include "content/gameplay/CueShape.h"
#include "content/registry/ContentRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "src/kit/screens/Vrenn_SFXController.h"

namespace Content {
namespace {

using ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController;

// The loops are steady chords of whole cycles (every frequency a multiple of 1 Hz over whole
// seconds), so they join without a seam; the one-shots are short sweeps, each recognisable.
const CueShape kMenuLoop{.seconds = 4,
                         .startHertz = 220,
                         .endHertz = 220,
                         .noise = 0.02f,
                         .decay = 0,
                         .amplitude = 0.3f,
                         .seed = 31};
// A steady 110 Hz over 4 s makes 440 whole cycles, so the tone ends where it began. A length or
// pitch that left part of a cycle would be heard at the join.
const CueShape kGameplayLoop{.seconds = 4,
                             .startHertz = 110,
                             .endHertz = 110,
                             .noise = 0.1f,
                             .decay = 0,
                             .amplitude = 0.3f,
                             .seed = 32};
const CueShape kSplash{.seconds = 1.2f, .startHertz = 330, .endHertz = 990, .decay = 2, .seed = 33};
// Rises to three times its first pitch, while the failed cue falls from the same 440 Hz to a
// quarter of it, so the direction tells the outcomes apart.
const CueShape kLevelComplete{
    .seconds = 1.0f, .startHertz = 440, .endHertz = 1320, .decay = 2, .seed = 34};
const CueShape kLevelFailed{
    .seconds = 1.0f, .startHertz = 440, .endHertz = 110, .decay = 2, .seed = 35};
const CueShape kCountDown{
    .seconds = 0.15f, .startHertz = 880, .endHertz = 880, .decay = 20, .seed = 36};
const CueShape kButtonPress{
    .seconds = 0.08f, .startHertz = 1500, .endHertz = 1200, .noise = 0.2f, .decay = 30, .seed = 37};
const CueShape kPurchase{
    .seconds = 0.5f, .startHertz = 990, .endHertz = 1980, .decay = 6, .seed = 38};

std::shared_ptr<Engine::AudioMixer> MakeMixer() {
    auto mixer = std::make_shared<Engine::AudioMixer>();
    mixer->AddGroup("Music");
    mixer->AddGroup("SFX");
    mixer->ExposeVolume("MusicVolume", "Music");
    mixer->ExposeVolume("SFXVolume", "SFX");
    return mixer;
}

// Registered as a finished value, so those who load this path share one mixer and a volume set on
// it reaches the sources.
void RegisterMixer(Engine::Runtime& runtime) {
    runtime.Resources().RegisterValue(kSoundMixerPath, MakeMixer());
}

AutoRegister registration(&RegisterMixer);

Engine::AudioSource* AddSource(Engine::Runtime& runtime, Engine::SceneObject& parent,
                               const char* name, const char* group,
                               const std::shared_ptr<Engine::AudioMixer>& mixer, bool loop) {
    Engine::SceneObject* object = runtime.CreateObject(name, &parent);
    auto* source = object->AddComponent<Engine::AudioSource>();
    source->SetLoop(loop);
    // Without a mixer the source is still made, only with no output group set.
    if (mixer) source->SetOutputGroup(mixer->FindGroup(group));
    return source;
}

}  // namespace

Vrenn_SFXController* BuildSFXController(Engine::Runtime& runtime) {
    Engine::SceneObject* object = runtime.CreateObject("SFXController");
    auto* sfx = object->AddComponent<Vrenn_SFXController>();
    // Must come before the sources, which take their groups from this field.
    sfx->SoundMixer = runtime.Resources().Load<Engine::AudioMixer>(kSoundMixerPath);
    sfx->BGAudioSource =
        AddSource(runtime, *object, "BGAudioSource", "Music", sfx->SoundMixer, true);
    sfx->SFXAudioSource =
        AddSource(runtime, *object, "SFXAudioSource", "SFX", sfx->SoundMixer, false);
    sfx->SoundFadeDuration = 0.5f;
    sfx->MenusMusicVolume = 0.8f;
    sfx->GamePlayVolume = 0.8f;
    // The clips are synthesised on every call, so each controller built pays for all eight.
    sfx->MenusMusic = SynthesiseCue(kMenuLoop);
    sfx->GamePlayMusic = SynthesiseCue(kGameplayLoop);
    sfx->SplashScreen = SynthesiseCue(kSplash);
    sfx->LevelComplete = SynthesiseCue(kLevelComplete);
    sfx->LevelFailed = SynthesiseCue(kLevelFailed);
    sfx->CountDown = SynthesiseCue(kCountDown);
    sfx->ButtonPress = SynthesiseCue(kButtonPress);
    sfx->VirtualItemPurchase = SynthesiseCue(kPurchase);
    return sfx;
}

}  // namespace Content
