/*
 * Keeps an on/off flag for sound, music and the settings panel, and shows or hides the matching
 * objects on each toggle. References that are not set are passed over.
 */
#include "src/kit/screens/GameSettinghandler.h"

#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace

void GameSettinghandler::Start() {
    // Toggling inverts the authored flag: IsSoundOn authored false becomes true here, so the scene
    // opens with SoundOnButton showing.
    SoundSettings();
    MusicSettings();
    using ZelvoInteractive::Ostrel::Controllers::GameManager;
    using ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController;
    // This test guards the pointer used in the next call, so it must stay first.
    if (GameManager::Instance().IsSFXControllerAvailable()) {
        Vrenn_SFXController::Instance()->PlayMusicLoop(
            ZelvoInteractive::Ostrel::Generic::SoundType::GamePlayMusic);
    }
}

void GameSettinghandler::SoundSettings() {
    IsSoundOn = !IsSoundOn;
    Show(SoundOnButton, IsSoundOn);
    Show(SoundOffButton, !IsSoundOn);
}

void GameSettinghandler::MusicSettings() {
    IsMusicOn = !IsMusicOn;
    Show(musicOnButton, IsMusicOn);
    Show(musicOffButton, !IsMusicOn);
}

void GameSettinghandler::SettingPanelOn() {
    IsSettingsPanel = !IsSettingsPanel;
    Show(SettingsPanel, IsSettingsPanel);
}
