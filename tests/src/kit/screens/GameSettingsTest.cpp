// The settings screen as the splash scene carries it, with the audio controller beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/kit/KitAudio.h"
#include "content/kit/SettingsScreen.h"
#include "content/registry/ContentRegistry.h"
#include "engine/interface/PressButton.h"
#include "engine/io/Application.h"
#include "src/kit/screens/GameSettinghandler.h"
#include "src/kit/screens/ScreensStateDump.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive;
using Ostrel::Controllers::GameManager;
using Ostrel::Controllers::SaveData;
using Ostrel::Controllers::Vrenn_GameSettings;
using Ostrel::Controllers::Vrenn_SaveSystem;
using Ostrel::Controllers::Vrenn_SFXController;
using Ostrel::Generic::SoundType;

// Builds the settings screen and the audio controller in a scene of their own over a saved record
// with known values. The raw pointers belong to the runtime and stay valid only while their
// objects live.
class GameSettingsTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override {
        Content::RegisterAll(runtime_);
        GameManager::Instance().InitializeGame();  // a fresh record, saved values at defaults
        // The values differ from one another, so a control or mixer parameter wired to the wrong
        // field shows up. They are saved to the file as well, because a discard goes back to the
        // stored values.
        SaveData::Instance()->MusicVolume = -10;
        SaveData::Instance()->SFXVolume = -20;
        SaveData::Instance()->sensitivitySpeed = 1.5f;
        SaveData::Instance()->GraphicsQuality = 1;
        ASSERT_TRUE(Vrenn_SaveSystem::SaveProgress());
        runtime_.Scenes().Register("Settings", [](Engine::Runtime& r) {
            Content::BuildSFXController(r);
            Content::BuildGameSettings(r);
        });
        ASSERT_TRUE(runtime_.Scenes().Load("Settings"));
        // The instances are fetched only after the scene has run for a moment; they do not exist
        // before its builder has been called.
        runtime_.Advance(0.1f);
        settings_ = Vrenn_GameSettings::Instance();
        sfx_ = Vrenn_SFXController::Instance();
        ASSERT_NE(settings_, nullptr);
        ASSERT_NE(sfx_, nullptr);
        // Loads the stored values explicitly, so that every test starts with controls, mixer and
        // quality level in agreement with the record.
        settings_->LoadStoredValues();
        closed_ = 0;
        // Registered with the settings screen as owner. The event is static and so is shared by
        // all tests, while the counter belongs to this fixture.
        Vrenn_GameSettings::OnGameSettingsClosed.Add(*settings_, [this] { ++closed_; });
    }

    // An unknown parameter name fails the expectation and gives 0, which is not one of the volumes
    // the tests expect.
    float Mixer(const char* parameter) {
        float value = 0;
        EXPECT_TRUE(sfx_->SoundMixer->GetFloat(parameter, value));
        return value;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with the button not pressed.
    void Press(const std::string& name) {
        std::string error;
        ASSERT_TRUE(Engine::PressButtonByName(runtime_, name, error)) << error;
    }
    int Quality() { return runtime_.Service<Engine::Application>().QualityLevel(); }

    Vrenn_GameSettings* settings_ = nullptr;
    Vrenn_SFXController* sfx_ = nullptr;
    int closed_ = 0;
};

// One stored record has to reach three places: the controls, the mixer and the application's
// quality level. The dropdown's options must be the application's quality names in the same order,
// since its value is used as the quality index.
TEST_F(GameSettingsTest, StoredValuesReachTheControlsTheMixerAndTheQuality) {
    EXPECT_FALSE(settings_->IsOpen());
    EXPECT_FLOAT_EQ(settings_->MusicSlider->Value(), -10);
    EXPECT_FLOAT_EQ(settings_->SFXSlider->Value(), -20);
    EXPECT_FLOAT_EQ(settings_->SensitivitySlider->Value(), 1.5f);
    EXPECT_EQ(settings_->GraphicsDropdown->Value(), 1);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -10);
    EXPECT_FLOAT_EQ(Mixer("SFXVolume"), -20);
    EXPECT_EQ(Quality(), 1);
    EXPECT_EQ(settings_->GraphicsDropdown->Options(),
              runtime_.Service<Engine::Application>().QualityNames());
}

TEST_F(GameSettingsTest, OpeningStopsTimeOnlyWhenAskedAndClosingAlwaysRestoresIt) {
    settings_->OpenSettings(true);
    EXPECT_TRUE(settings_->IsOpen());
    // Opening with true slows time to 0.01, not to 0.
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.01f);
    // Opening also plays the button sound, seen here by the clip left on the effects source.
    EXPECT_EQ(sfx_->SFXAudioSource->Clip(), sfx_->ButtonPress);
    Press("DiscardSettings");
    EXPECT_FALSE(settings_->IsOpen());
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1.0f);
    // 0.5 is neither the paused nor the normal scale, so it shows both rules: opening with false
    // leaves the scale alone, and closing sets it to 1 instead of bringing back the earlier value.
    runtime_.GetTime().timeScale = 0.5f;
    settings_->OpenSettings(false);
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 0.5f);
    settings_->CloseSettings();
    EXPECT_FLOAT_EQ(runtime_.GetTime().timeScale, 1.0f);
}

// A moved volume is heard at once; discarding puts the saved mixer value back, but the
// sensitivity was written as the slider moved and stays.
TEST_F(GameSettingsTest, DiscardRestoresTheMixerButNotTheSensitivity) {
    settings_->OpenSettings(true);
    settings_->MusicSlider->SetValue(-40);
    settings_->SensitivitySlider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -40);
    EXPECT_FLOAT_EQ(SaveData::Instance()->sensitivitySpeed, 2.5f);
    Press("DiscardSettings");
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -10);
    // The slider has to go back together with the mixer, or the screen would show -40 the next
    // time while -10 is heard.
    EXPECT_FLOAT_EQ(settings_->MusicSlider->Value(), -10);
    EXPECT_FLOAT_EQ(SaveData::Instance()->sensitivitySpeed, 2.5f);
    EXPECT_FLOAT_EQ(settings_->SensitivitySlider->Value(), 2.5f);
    EXPECT_EQ(closed_, 1);
}

TEST_F(GameSettingsTest, SaveKeepsEveryValueInTheFile) {
    settings_->OpenSettings(false);
    settings_->MusicSlider->SetValue(-33);
    settings_->SFXSlider->SetValue(-3);
    settings_->SensitivitySlider->SetValue(0.5f);
    settings_->GraphicsDropdown->SetValue(0);
    // The quality level changes as soon as the dropdown does, before anything is saved.
    EXPECT_EQ(Quality(), 0);
    Press("SaveSettings");
    EXPECT_FALSE(settings_->IsOpen());
    EXPECT_EQ(closed_, 1);
    // The next launch reads them.
    SaveData::SetInstance(std::make_shared<SaveData>());
    Vrenn_SaveSystem::LoadProgress();
    EXPECT_FLOAT_EQ(SaveData::Instance()->MusicVolume, -33);
    EXPECT_FLOAT_EQ(SaveData::Instance()->SFXVolume, -3);
    EXPECT_FLOAT_EQ(SaveData::Instance()->sensitivitySpeed, 0.5f);
    EXPECT_EQ(SaveData::Instance()->GraphicsQuality, 0);
    // ...and a discard now returns to the saved values, not the old ones.
    settings_->DiscardSettings();
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -33);
    // Discarding raises the closed event even though the screen was already closed by the save, so
    // listeners must cope with being called again.
    EXPECT_EQ(closed_, 2);
}

TEST_F(GameSettingsTest, WithoutTheAudioControllerTheScreenStillStoresItsValues) {
    // Leaves sfx_ dangling, so neither it nor Mixer may be used in the rest of this test.
    runtime_.DestroyNow(&sfx_->GetSceneObject());
    ASSERT_FALSE(GameManager::Instance().IsSFXControllerAvailable());
    settings_->OpenSettings(true);
    settings_->MusicSlider->SetValue(-50);
    settings_->SaveSettings();
    // The volume has to reach the record although there is no mixer to apply it to.
    EXPECT_FLOAT_EQ(SaveData::Instance()->MusicVolume, -50);
    EXPECT_EQ(closed_, 1);
}

TEST_F(GameSettingsTest, DumpShowsWhetherItIsOpenAndItsValues) {
    nlohmann::ordered_json state = Ostrel::Controllers::DumpSettingsState();
    EXPECT_EQ(state["open"], false);
    // The values are there while the screen is closed too. Comparing with == works because these
    // floats are exact in binary and do not change when widened to double.
    EXPECT_EQ(state["MusicSlider"], -10.0f);
    EXPECT_EQ(state["SensitivitySlider"], 1.5f);
    EXPECT_EQ(state["GraphicsDropdown"], 1);
    settings_->OpenSettings(false);
    settings_->SFXSlider->SetValue(-7);
    state = Ostrel::Controllers::DumpSettingsState();
    EXPECT_EQ(state["open"], true);
    EXPECT_EQ(state["SFXSlider"], -7.0f);
}

TEST_F(GameSettingsTest, TogglePanelShowsTheButtonOfTheNewStateAndStartsGameplayMusic) {
    runtime_.Scenes().Register("Toggles", [](Engine::Runtime& r) {
        // The fields are filled in straight after AddComponent, while the scene is being built, so
        // that they are in place when the handler starts and flips its switches.
        auto* handler = r.CreateObject("Toggles")->AddComponent<GameSettinghandler>();
        handler->SoundOnButton = r.CreateObject("SoundOn");
        handler->SoundOffButton = r.CreateObject("SoundOff");
        handler->musicOnButton = r.CreateObject("MusicOn");
        handler->musicOffButton = r.CreateObject("MusicOff");
        handler->SettingsPanel = r.CreateObject("Panel");
        // Starting flips the flag, so true here becomes the "music off" state checked below.
        handler->IsMusicOn = true;
    });
    ASSERT_TRUE(runtime_.Scenes().Load("Toggles"));
    runtime_.Advance(0.1f);
    auto* handler = runtime_.Find("Toggles")->GetComponent<GameSettinghandler>();
    // Relies on Find not returning inactive objects: all five objects exist throughout, and only
    // the active ones count as shown.
    auto shown = [&](const char* name) { return handler->GetRuntime().Find(name) != nullptr; };
    // Started flipped: sound on, music off.
    EXPECT_TRUE(handler->IsSoundOn);
    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));
    EXPECT_FALSE(handler->IsMusicOn);
    EXPECT_FALSE(shown("MusicOn"));
    EXPECT_TRUE(shown("MusicOff"));
    // The audio controller came from the "Settings" scene and is still usable after the change to
    // "Toggles". The gameplay clip is set even though the music switch now reads off.
    EXPECT_EQ(sfx_->BGAudioSource->Clip(), sfx_->GamePlayMusic);
    // Flips only the sound pair; each call must leave exactly one of its two buttons showing.
    handler->SoundSettings();
    EXPECT_FALSE(shown("SoundOn"));
    EXPECT_TRUE(shown("SoundOff"));
    handler->SettingPanelOn();
    EXPECT_TRUE(handler->IsSettingsPanel);
    EXPECT_TRUE(shown("Panel"));
}

}  // namespace
