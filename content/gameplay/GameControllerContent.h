#pragma once
// The game's own gameplay controller as the gameplay scenes author it, beside the kit's level
// controller: the three heroes the kit's content builds (each with a look-at point, a portrait,
// a movement controller and an "enemy_detector"), a spawn point in the city, the free-look
// follow camera, the HUD marker system, every hero control, the kill counter, and the pause
// button with its menu ("Resume", "Home", "Restart", "OpenSettingsPanel").
//
// The hero controls carry the game's own names ("Joystick", "Touchpad", "Fly", "Sprint",
// "Jump", "Aim", "SwordAttack", "RadiusPunch", "AerionMelle", "AutoTargeting",
// "MagneticField", "PickupMetalObjects", "ThrowFireBall", "AerionFightSequence" inside the
// "FightSequence" group, "CharacterChanger" inside "CharacterSelections"), on a canvas beneath
// the kit's interface, so the kit's panels cover them and its buttons stay pressable. The
// pause menu lies over the kit's interface.
#include "engine/core/Runtime.h"
#include "src/game/gameplay/GameController.h"
#include "src/kit/session/level/Vrenn_GameController.h"

namespace Content::Gameplay {

// Builds the controller on an object of its own ("GameplayController") for the heroes of
// `level` (hero n of the kit is selection number n-1). The tutorial variant carries three
// objective triggers, the first switched on, and its fly button starts without taking touches.
GameController* BuildGameController(
    Engine::Runtime& runtime, ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController& level,
    bool tutorial);

}  // namespace Content::Gameplay
