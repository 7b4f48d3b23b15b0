#pragma once
// A small scene around one gameplay controller, every reference authored as a plain object:
// three heroes (each with a look-at point, a movement controller, a physics body and an
// "enemy_detector"), a turned spawn point, the camera rig, the HUD marker system, the name
// label, the counter, the pause panel and every control, all switched on as authored. Built
// on the level controller's test fixture, for its audio controller, settings screen and the
// record of the ads facade's calls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchButton.h"
#include "src/game/gameplay/GameController.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace GameControllerTest {

// The level tests' vocabulary: the kit's types, the log capture, the scene and sound names.
using namespace LevelTest;
using Control = GameController::ObjectRef GameController::*;
using C = GameController;

// Every control either set-up shows or hides, by its field name.
inline const std::vector<std::pair<Control, const char*>>& AllControls() {
    static const std::vector<std::pair<Control, const char*>> controls{
        {&C::Joystick, "Joystick"},
        {&C::swordAttackButton, "swordAttackButton"},
        {&C::startMelle, "startMelle"},
        {&C::SwordAttack, "SwordAttack"},
        {&C::RadiusPunch, "RadiusPunch"},
        {&C::MagneticField, "MagneticField"},
        {&C::AutoTargetingButton, "AutoTargetingButton"},
        {&C::FlyButton, "FlyButton"},
        {&C::SprintButton, "SprintButton"},
        {&C::SuperheroLanding, "SuperheroLanding"},
        {&C::AimButton, "AimButton"},
        {&C::AerionMelleButton, "AerionMelleButton"},
        {&C::FightSequence, "FightSequence"},
        {&C::PickupMetalObjectsButton, "PickupMetalObjectsButton"},
        {&C::FerranoFireball, "FerranoFireball"},
        {&C::touchpad, "touchpad"},
        {&C::characterSelections, "characterSelections"},
        {&C::jumpButton, "jumpButton"},
        {&C::pauseButton, "pauseButton"},
        {&C::crossHair, "crossHair"},
        {&C::aerionImage, "aerionImage"},
        {&C::katanorImage, "katanorImage"},
        {&C::FerranoImage, "FerranoImage"},
    };
    return controls;
}

class GameControllerFixture : public LevelTest::LevelFixture {
  protected:
    // Builds the scene, lets the controller wake, sets the save record's hero selection, and
    // runs the first frame, at whose end the controller sets the hero up.
    GameController& Open(int32_t selection, bool tutorial = false) {
        Build(tutorial);
        SaveData::Instance()->SuperheroSelectionNumber = selection;
        Runtime().Step(1.0f / 60);
        return *game_;
    }

    // The scene without its first frame.
    GameController& Build(bool tutorial) {
        Runtime().Construct([&] {
            game_ = Runtime().CreateObject("GameplayController")->AddComponent<GameController>();
            GameController& g = *game_;
            g.IsTutorial = tutorial;
            AuthorWorld(g);
            for (const auto& [field, name] : AllControls())
                g.*field = Runtime().CreateObject(name);
            g.FlyButton->AddComponent<Platform::Touch::TouchButton>()->SetTouchAcceptance(false);
            g.counterPanel = Runtime().CreateObject("counterPanel");
            g.CurrentCounterText = TextObject("CurrentCounterText");
            g.pausePanel = Runtime().CreateObject("pausePanel");
            g.pausePanel->SetActive(false);
        });
        return *game_;
    }

    GameController& Game() { return *game_; }

    // The hero objects by selection number.
    Engine::SceneObject* Hero(int32_t selection) { return heroes_[static_cast<size_t>(selection)]; }
    Engine::SceneObject* LookAt(int32_t selection) { return Hero(selection)->FindChild("Lookat"); }
    Engine::SceneObject* Spawn() { return Game().CharacterSpawnPoint.Get(); }

    // The names of the controls that show, in the order of AllControls.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& [field, name] : AllControls())
            if (Active(Game().*field)) shown.push_back(name);
        return shown;
    }

    float TimeScale() { return Runtime().GetTime().timeScale; }

  private:
    void AuthorWorld(GameController& g) {
        Engine::SceneObject* spawn = Runtime().CreateObject("CharacterSpawnPoint");
        spawn->transform.SetPosition({12, 3, -7});
        spawn->transform.SetEulerAngles({0, 135, 0});
        g.CharacterSpawnPoint = spawn;
        g.followCamera = Runtime()
                             .CreateObject("FollowCamera")
                             ->AddComponent<Platform::CameraRig::FreeLookRig>();
        g.navigationSystem = Runtime()
                                 .CreateObject("NavigationSystem")
                                 ->AddComponent<Platform::HudMarkers::HudMarkerSystem>();
        g.NamesText = TextObject("NamesText");
        heroes_.clear();
        const std::pair<Control, Control> heroes[] = {{&C::aerion, &C::AerionLookat},
                                                      {&C::katanor, &C::katanorLookat},
                                                      {&C::Ferrano, &C::FerranoLookat}};
        int n = 0;
        for (const auto& [object, lookAt] : heroes) {
            Engine::SceneObject* hero = Runtime().CreateObject("Hero" + std::to_string(n++));
            hero->transform.SetPosition({static_cast<float>(n), 0, 0});
            g.*object = hero;
            g.*lookAt = Runtime().CreateObject("Lookat", hero);
            Runtime().CreateObject("enemy_detector", hero);
            hero->AddComponent<Platform::Movement::MovementController>();
            auto* body = hero->AddComponent<Engine::PhysicsBody>();
            body->SetKinematic(true);
            heroes_.push_back(hero);
        }
    }

    GameController* game_ = nullptr;
    std::vector<Engine::SceneObject*> heroes_;
};

}  // namespace GameControllerTest
