#pragma once
// The scene's table of named sound cues. Gameplay code reaches it through the shared instance
// and plays or stops cues by their exact name:
//
//   if (MyAudioManager* audio = MyAudioManager::Instance()) audio->PlaySFX("Punch");
//
// Each cue gets an audio source of its own on the manager's object when the manager is set
// up, routed through the manager's mixer group. The manager lives with its scene; a second
// manager in a scene removes its own object, and the next scene's manager takes over once the
// old one is gone.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/gameplay/Sound.h"

class MyAudioManager : public Engine::Component {
  public:
    // The shared manager; absent before one is set up and once it is destroyed.
    static Engine::Ref<MyAudioManager> instance;
    static MyAudioManager* Instance() { return instance.Get(); }

    // The mixer group every cue plays through.
    std::shared_ptr<Engine::AudioMixerGroup> audioMixer;
    // Authored.
    std::vector<Sound> sounds;

    void Wake() override;

    // Plays, from the start, the first cue in list order whose name is exactly `name`.
    void PlaySFX(std::string_view name);
    // Stops that cue.
    void StopSFX(std::string_view name);

  private:
    void MakeSource(Sound& sound);
    Engine::AudioSource* FindSource(std::string_view name);
};
