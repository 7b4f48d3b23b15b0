/*
 * Creates the audio manager object and hands it its mixer group and sound list before it wakes.
 * Both are set inside the Construct callback, so the settings have to stay there.
 */
#include "content/gameplay/AudioManagerBuilder.h"

#include "content/gameplay/SoundCueTable.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/MyAudioManager.h"

namespace Content {

Engine::SceneObject* BuildAudioManager(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                       std::shared_ptr<Engine::AudioMixerGroup> group) {
    Engine::SceneObject* object = nullptr;
    // Held wakes: the manager makes its sources from the list set here.
    runtime.Construct([&] {
        object = runtime.CreateObject("AudioManager", parent);
        auto* manager = object->AddComponent<MyAudioManager>();
        manager->audioMixer = std::move(group);
        // If the table cannot be loaded, the error is logged and the object is still returned,
        // with its sound list left as constructed.
        if (auto table = runtime.Resources().Load<SoundCueTable>(kSoundCueTablePath))
            manager->sounds = table->sounds;
        else
            Engine::Log::Error("The gameplay audio manager has no cue table; it plays nothing");
    });
    return object;
}

}  // namespace Content
