/*
 * Builds the settings screen as a tree of objects: a canvas root that carries the settings
 * component, a modal panel under it, and a labelled row for each control. BuildGameSettings stores
 * the controls in the component's fields first and connects their change events afterwards, so the
 * fields are filled by the time a handler is added. A change or a button press then goes straight
 * to a method of that component. The change handlers ignore the value they receive and just tell
 * the component which setting has moved.
 */
#include "content/kit/SettingsScreen.h"

#include <string>

#include "content/gameplay-kit/InterfaceKit.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Dropdown.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Slider.h"
#include "engine/io/Application.h"
#include "src/kit/screens/Vrenn_GameSettings.h"

namespace Content {
namespace {

using GamePlayKit::AddButton;
using GamePlayKit::AddText;
using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_GameSettings;

constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kControlSize{640, 60};
constexpr Engine::Color kTrack{0.2f, 0.2f, 0.25f, 1};

// Volumes are the mixer's decibels: -80 is silence; the top is the save record's default,
// 1 dB, so a new player's value sits at the end of the track rather than beyond it.
constexpr float kQuietest = -80;
constexpr float kLoudest = 1;
// Sensitivity stops at 0.1 instead of 0, so the slider cannot pick zero.
constexpr float kSlowest = 0.1f;
constexpr float kFastest = 3;

// The text serves twice: as the caption and, with "Label" added, as the object's name, so
// "MusicSlider" gives "MusicSliderLabel".
void AddLabel(Engine::Runtime& runtime, Engine::SceneObject* panel, const std::string& text,
              float y) {
    Engine::SceneObject* label =
        PlacedObject(runtime, panel, text + "Label", kCentre, {-480, y}, {300, 60});
    AddText(*label, text, 36);
}

Engine::Slider* AddSlider(Engine::Runtime& runtime, Engine::SceneObject* panel, std::string name,
                          float y, float low, float high) {
    // The label needs the name before it is moved into the slider's object below; in the other
    // order the row could lose its caption.
    AddLabel(runtime, panel, name, y);
    Engine::SceneObject* object =
        PlacedObject(runtime, panel, std::move(name), kCentre, {120, y}, kControlSize);
    object->AddComponent<Engine::Picture>()->SetColor(kTrack);
    auto* slider = object->AddComponent<Engine::Slider>();
    // The range is set before BuildGameSettings adds the change handler, so setting it cannot call
    // into the settings component.
    slider->SetRange(low, high);
    return slider;
}

Engine::Dropdown* AddQualityList(Engine::Runtime& runtime, Engine::SceneObject* panel, float y) {
    AddLabel(runtime, panel, "Graphics", y);
    Engine::SceneObject* object =
        PlacedObject(runtime, panel, "GraphicsDropdown", kCentre, {120, y}, kControlSize);
    object->AddComponent<Engine::Picture>()->SetColor(kTrack);
    auto* list = object->AddComponent<Engine::Dropdown>();
    // The entries come from the engine's own quality names, so there is no second list here to
    // keep in step.
    list->SetOptions(runtime.Service<Engine::Application>().QualityNames());
    return list;
}

}  // namespace

Vrenn_GameSettings* BuildGameSettings(Engine::Runtime& runtime) {
    Engine::SceneObject* root = runtime.CreateObject("GameSettings");
    root->AddComponent<Engine::Canvas>();
    auto* settings = root->AddComponent<Vrenn_GameSettings>();
    Engine::SceneObject* panel =
        GamePlayKit::ModalPanel(runtime, root, "SettingsPanel", {0, 0, 0, 0.85f});
    settings->SettingsPanel = panel;
    // Rows go down in steps of 120, from 240 to -120, twice the control height of 60; the buttons
    // sit below them at -300.
    settings->MusicSlider = AddSlider(runtime, panel, "MusicSlider", 240, kQuietest, kLoudest);
    settings->SFXSlider = AddSlider(runtime, panel, "SFXSlider", 120, kQuietest, kLoudest);
    settings->SensitivitySlider =
        AddSlider(runtime, panel, "SensitivitySlider", 0, kSlowest, kFastest);
    settings->GraphicsDropdown = AddQualityList(runtime, panel, -120);
    // The lambda holds a bare pointer to the component, so the component is also passed as the
    // handler's owner.
    settings->MusicSlider->OnValueChanged().Add(*settings,
                                                [settings](float) { settings->SetMusicVolume(); });
    settings->SFXSlider->OnValueChanged().Add(*settings,
                                              [settings](float) { settings->SetSFXVolume(); });
    settings->SensitivitySlider->OnValueChanged().Add(
        *settings, [settings](float) { settings->SetSensitivityValue(); });
    settings->GraphicsDropdown->OnValueChanged().Add(
        *settings, [settings](int) { settings->SetGraphicsQuality(); });
    // The button handlers name no owner; they rely on the buttons sitting in the tree under the
    // object that carries the component.
    AddButton(runtime, panel, "SaveSettings", "Save", kCentre, {-200, -300},
              [settings] { settings->SaveSettings(); });
    AddButton(runtime, panel, "DiscardSettings", "Discard", kCentre, {200, -300},
              [settings] { settings->DiscardSettings(); });
    return settings;
}

}  // namespace Content
