#pragma once
// The settings screen: sliders for the music volume, the effects volume and the camera
// sensitivity, and the graphics quality list (the engine's quality levels), with save and
// discard. It opens over any screen, with or without stopping time, and closing always puts
// back the default time scale and runs OnGameSettingsClosed.
//
// Moving a volume slider is heard at once and kept only when saved; the sensitivity is written
// into the save record (in memory) as the slider moves, so a discard does not undo it.
//
// It sits in the splash scene, survives every scene load and exists once: a later copy
// destroys its own object when it wakes. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Dropdown.h"
#include "engine/interface/Slider.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_GameSettings : public Engine::Component {
  public:
    static Vrenn_GameSettings* Instance();
    // Run whenever the screen closes, saved or discarded.
    static inline Engine::Event<> OnGameSettingsClosed;

    // ---- authored ----
    Engine::Ref<Engine::SceneObject> SettingsPanel;
    Engine::Ref<Engine::Slider> MusicSlider;
    Engine::Ref<Engine::Slider> SFXSlider;
    Engine::Ref<Engine::Slider> SensitivitySlider;
    // Its value is the quality level's index.
    Engine::Ref<Engine::Dropdown> GraphicsDropdown;

    void Wake() override;
    void OnDestroy() override;

    void Initialize();
    // The controls take the save record's values; the mixer and the quality level follow.
    void LoadStoredValues();
    void OpenSettings(bool StopTime);
    void CloseSettings();
    void SaveSettings();
    void DiscardSettings();

    // ---- control handlers ----
    void SetMusicVolume();
    void SetSFXVolume();
    void SetSensitivityValue();
    void SetGraphicsQuality();

    bool IsOpen() const;

  private:
    static void ButtonSound();

    static inline Engine::Ref<Vrenn_GameSettings> instance_;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
