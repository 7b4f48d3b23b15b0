#pragma once
// The game's small in-game panel with sound and music toggle buttons. The toggles only change
// which buttons show; when the scene starts the panel flips both once and starts the gameplay
// music loop. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GameSettinghandler : public Engine::Component {
  public:
    // ---- authored ----
    bool IsSettingsPanel = false;
    Engine::Ref<Engine::SceneObject> SettingsPanel;
    bool IsSoundOn = false;
    Engine::Ref<Engine::SceneObject> SoundOnButton;
    Engine::Ref<Engine::SceneObject> SoundOffButton;
    bool IsMusicOn = false;
    Engine::Ref<Engine::SceneObject> musicOnButton;
    Engine::Ref<Engine::SceneObject> musicOffButton;

    void Start() override;

    void SoundSettings();
    void MusicSettings();
    void SettingPanelOn();
};
