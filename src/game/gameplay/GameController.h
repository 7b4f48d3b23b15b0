#pragma once
// The gameplay scene's own controller, beside the game kit's level controller: it starts the
// session for a new game, puts the hero chosen on the player selection screen into the city at
// the spawn point with that hero's controls and camera, runs the reduced control set of the
// tutorial scene, keeps the dead-enemy counter that completes missions and tutorial
// objectives, ends melee fight sequences, and answers the pause menu's buttons.
//
// It is the scene's one controller of its kind; gameplay components reach it through the
// shared instance:
//
//     if (GameController* game = GameController::Instance()) game->CheckEnemiesCounter();
//
// Hero selection numbers (the save record's SuperheroSelectionNumber): 0 the flying hero
// "Flying Hero" (aerion), 1 the sword hero "Stealth Master" (katanor), 2 the magnet hero
// "Magnet Girl" (Ferrano). Any other number sets up no hero.
//
// Every reference is authored and may be absent (unauthored, or destroyed meanwhile); what
// would act on an absent reference is skipped. Main thread only.
//
// The implementation is split by concern: GameController.cpp (start-up, counter, pause menu)
// and GameControllerHeroes.cpp (the hero set-ups and the end of a fight sequence).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Text.h"
#include "platform/camerarig/FreeLookRig.h"
#include "platform/hudmarkers/HudMarkerSystem.h"

class GameController : public Engine::Component {
  public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    // The controller of the running scene; absent before one is set up and once its scene is
    // gone.
    static Engine::Ref<GameController> instance;
    static GameController* Instance() { return instance.Get(); }

    // ---- authored ----
    // This scene is the tutorial variant of the gameplay scene.
    bool IsTutorial = false;
    // The third-person follow camera.
    Engine::Ref<Platform::CameraRig::FreeLookRig> followCamera;
    // Heroes are placed at its position and rotation.
    ObjectRef CharacterSpawnPoint;
    // Its player reference is set to the active hero.
    Engine::Ref<Platform::HudMarkers::HudMarkerSystem> navigationSystem;
    // Shows the active hero's display name.
    Engine::Ref<Engine::Text> NamesText;
    // The flying hero is active.
    bool isAerion = false;
    // The flying hero, the point the camera looks at on it, its portrait.
    ObjectRef aerion, AerionLookat, aerionImage;
    // The magnet hero is active.
    bool isFerrano = false;
    ObjectRef Ferrano, FerranoLookat, FerranoImage;
    // The sword hero is active.
    bool isKatanor = false;
    ObjectRef katanor, katanorLookat, katanorImage;
    // The movement stick.
    ObjectRef Joystick;
    // The action buttons of the heroes' moves and powers; FightSequence is the melee attack
    // button group of a fight sequence.
    ObjectRef swordAttackButton, startMelle, SwordAttack, RadiusPunch, MagneticField,
        AutoTargetingButton, FlyButton, SprintButton, SuperheroLanding, AimButton,
        AerionMelleButton, FightSequence, PickupMetalObjectsButton, FerranoFireball;
    // The camera look pad.
    ObjectRef touchpad;
    // The hero-switching panel.
    ObjectRef characterSelections;
    ObjectRef jumpButton;
    ObjectRef pauseButton, pausePanel;
    // Aiming cross for the magnet hero.
    ObjectRef crossHair;
    // The tutorial's objective triggers, switched on one after another.
    std::vector<ObjectRef> ObjectiveTrigger;

    // ---- run-time state ----
    // Enemies killed so far in the current mission or tutorial objective.
    int32_t CurrentCountDead = 0;
    // Kills needed; set by the missions and the tutorial objectives.
    int32_t TotalCountDead = 0;
    // The on-screen kill counter.
    ObjectRef counterPanel;
    Engine::Ref<Engine::Text> CurrentCounterText;
    // Tutorial latch: set when the counter completes a tutorial objective, cleared by the
    // tutorial when the next highlighted objective is reached, so later deaths complete nothing.
    bool OneTimeCall = false;
    // Index of the current tutorial objective trigger.
    int32_t i = 0;

    // ---- lifecycle ----
    // Publishes the shared instance, joins the session (GameManager::InitializeGame) and starts
    // the gameplay music when the kit's audio controller exists.
    void Wake() override;
    // Time scale 1; at the end of the first frame, the hero set-up of this scene (tutorial or
    // normal), then the counter is hidden.
    void Start() override;

    // ---- hero set-up ----
    // Normal set-up: the camera rig in charge, every action control hidden, then the selected
    // hero with its flag, name, portrait, controls, placement, HUD player and camera targets.
    void setupController();  // NOLINT(readability-identifier-naming): the game's own name
    // Tutorial set-up: the stick and look pad hidden too, then the selected hero with its
    // tutorial controls, placement and camera targets. It writes no name, shows no portrait,
    // sets no flag and leaves the HUD marker system alone.
    void TutorialControlls();

    // ---- counter ----
    // Counts a kill. At the total: outside the tutorial the mission completes (again for every
    // later death while the count stays at or above the total); in the tutorial the objective
    // completes once, until the latch is cleared.
    void CheckEnemiesCounter();
    // Switches the tutorial objective trigger at index i on; nothing past the last.
    void ObjectiveOn();
    // "current/total", when the counter text exists.
    void UpdateTextCounter(int32_t current, int32_t total);
    // Ends a melee fight sequence for the active flying or sword hero: movement back on, combat
    // off, its "enemy_detector" off, the fight buttons hidden, its body's rotations frozen.
    void ResetPlayerSequenceFight();

    // ---- pause menu and scene changes ----
    // The pause screen's ad, the panel, and the world crawling at time scale 0.1 behind it.
    void pauseButtonPress();  // NOLINT(readability-identifier-naming): the game's own name
    void Resume();
    // Straight to "MainMenu" (no fade), at time scale 1.
    void Home();
    // Straight to "GamePlayScene" (no fade); the new scene's start-up restores the time scale.
    void Restart();
    // Reloads the gameplay scene through the loading screen.
    void LoadCurrentLevel();
    // The pause screen's ad, and the settings screen without stopping time.
    void OpenSettingsPanel();

  private:
    Engine::Routine SetUpAfterFirstFrame();
    // The hero of a selection number, and the other two: the chosen one on, the others off,
    // placed at the spawn point and followed by the camera rig. False for an unknown number.
    bool PlaceSelectedHero(int32_t selection);
    void HideAll(std::initializer_list<ObjectRef GameController::*> controls);
    void ShowAll(const std::vector<ObjectRef GameController::*>& controls);
    void EndFightFor(Engine::SceneObject& hero);
    static void AcceptTouches(const ObjectRef& control);
    void SetTimeScale(float scale);
};
