/*
 * Moves values between the controls, the save record, the mixer and the engine's quality level.
 * LoadStoredValues carries them from the record to the controls and SaveSettings carries them
 * back; saving and discarding both end in CloseSettings. Controls, record and audio controller are
 * each tested before use, so a screen that lacks one still handles the rest.
 */
#include "src/kit/screens/Vrenn_GameSettings.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Settings::VrennSettings;

namespace {

// The audio controller when the session reports it, else null: a scene without one stays
// silent, and the screen still stores its values.
Vrenn_SFXController* Audio() {
    GameManager* manager = GameManager::Existing();
    return manager && manager->IsSFXControllerAvailable() ? Vrenn_SFXController::Instance()
                                                          : nullptr;
}

}  // namespace

Vrenn_GameSettings* Vrenn_GameSettings::Instance() {
    return instance_.Get();
}

void Vrenn_GameSettings::Wake() {
    // A duplicate leaves before it is marked persistent or touches its panel, so the first screen
    // stays the registered one.
    if (instance_ && instance_.Get() != this) {
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance_ = this;
    GetRuntime().MarkPersistent(&GetSceneObject());
    if (Engine::SceneObject* panel = SettingsPanel.Get()) panel->SetActive(false);
}

void Vrenn_GameSettings::OnDestroy() {
    // A duplicate destroyed by Wake also comes through here and must not clear the pointer to the
    // first screen.
    if (instance_.Get() == this) instance_.Reset();
}

void Vrenn_GameSettings::Initialize() {
    LoadStoredValues();
}

void Vrenn_GameSettings::LoadStoredValues() {
    if (const std::shared_ptr<SaveData> record = SaveData::Instance()) {
        // Without notifying: the sliders' own handlers would write the values straight back.
        if (auto* slider = MusicSlider.Get()) slider->SetValueWithoutNotify(record->MusicVolume);
        if (auto* slider = SFXSlider.Get()) slider->SetValueWithoutNotify(record->SFXVolume);
        if (auto* slider = SensitivitySlider.Get())
            slider->SetValueWithoutNotify(record->sensitivitySpeed);
        if (auto* list = GraphicsDropdown.Get())
            list->SetValueWithoutNotify(record->GraphicsQuality);
    }
    // Runs even without a save record, as does the quality step after it.
    if (Vrenn_SFXController* audio = Audio()) audio->LoadDefaultVolumes();
    // Must follow the dropdown's update, because it reads the level from the list; the silent
    // update above did not run the list's handler.
    SetGraphicsQuality();
}

void Vrenn_GameSettings::SetGraphicsQuality() {
    if (auto* list = GraphicsDropdown.Get())
        GetRuntime().Service<Engine::Application>().SetQualityLevel(list->Value());
}

void Vrenn_GameSettings::SetMusicVolume() {
    Vrenn_SFXController* audio = Audio();
    if (audio && MusicSlider) audio->SetMusicVolume(MusicSlider->Value());
}

void Vrenn_GameSettings::SetSFXVolume() {
    Vrenn_SFXController* audio = Audio();
    if (audio && SFXSlider) audio->SetSFXVolume(SFXSlider->Value());
}

void Vrenn_GameSettings::SetSensitivityValue() {
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    if (record && SensitivitySlider) record->sensitivitySpeed = SensitivitySlider->Value();
}

void Vrenn_GameSettings::OpenSettings(bool StopTime) {
    if (Engine::SceneObject* panel = SettingsPanel.Get()) panel->SetActive(true);
    ButtonSound();
    // Without StopTime the time scale stays as the caller left it.
    if (StopTime) GetRuntime().GetTime().timeScale = VrennSettings::GetPauseTimeScale();
}

// The time scale is restored before the event, so a handler that sets another scale keeps it. The
// panel is hidden last, so an open screen still reports IsOpen() as true while the handlers run.
void Vrenn_GameSettings::CloseSettings() {
    GetRuntime().GetTime().timeScale = VrennSettings::GetDefaultTimeScale();
    OnGameSettingsClosed.Invoke();
    ButtonSound();
    if (Engine::SceneObject* panel = SettingsPanel.Get()) panel->SetActive(false);
}

void Vrenn_GameSettings::SaveSettings() {
    if (const std::shared_ptr<SaveData> record = SaveData::Instance()) {
        // A missing control leaves its field in the record as it was.
        if (MusicSlider) record->MusicVolume = MusicSlider->Value();
        if (SFXSlider) record->SFXVolume = SFXSlider->Value();
        if (SensitivitySlider) record->sensitivitySpeed = SensitivitySlider->Value();
        if (GraphicsDropdown) record->GraphicsQuality = GraphicsDropdown->Value();
        // Comes after the four fields, so that one save holds them together. Without a record
        // nothing is stored, but the screen still closes.
        Vrenn_SaveSystem::SaveProgress();
    }
    CloseSettings();
}

void Vrenn_GameSettings::DiscardSettings() {
    // Reloading comes before closing, so handlers of the closing event find the controls already
    // back on the record's values.
    LoadStoredValues();
    CloseSettings();
}

bool Vrenn_GameSettings::IsOpen() const {
    const Engine::SceneObject* panel = SettingsPanel.Get();
    // The panel's own active flag is the state; there is no separate one to keep in step when
    // something else shows or hides the panel.
    return panel && panel->ActiveSelf();
}

void Vrenn_GameSettings::ButtonSound() {
    if (Vrenn_SFXController* audio = Audio())
        audio->PlaySingleSFX(Generic::SoundType::ButtonPressed);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
