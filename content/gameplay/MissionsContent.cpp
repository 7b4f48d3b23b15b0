/*
 * Fills a play scene with its fights in one of two forms, chosen by the controller's IsTutorial.
 * In the city, the three text tables become mission records with enemy groups, and three newly
 * made triggers are handed to the missions component. In the tutorial, the level's objectives are
 * rewritten, and the objective triggers the controller already holds are fitted with tags, volumes
 * and enemies. Both forms share the helpers for banners, figures and triggers, and both end by
 * giving the heroes their reaction to triggers. The controller's references must be filled
 * beforehand, because empty heroes and triggers are passed over.
 */
#include "content/gameplay/MissionsContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/gameplay-kit/InterfaceKit.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Picture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/gameplay/GameplayMissions.h"
#include "src/game/gameplay/HighlightedObjective.h"
#include "src/game/gameplay/MissionsBehaviour.h"
#include "src/game/gameplay/TutorialManager.h"

namespace Content::Gameplay {
namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using GamePlayKit::AddButton;
using GamePlayKit::AddText;
using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::LevelData;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController;

// Above the kit's gameplay interface, beneath the kit's scripted tutorial.
constexpr int kMissionsSortOrder = 5;
constexpr Color kPanelShade{0, 0, 0, 0.7f};
constexpr Color kEnemyColour{0.75f, 0.12f, 0.1f, 1};
constexpr Color kTriggerColour{0.1f, 0.85f, 0.3f, 0.6f};
// A trigger takes a hero standing anywhere on its marker.
constexpr Vector3 kTriggerVolume{4, 6, 4};

// One row of a hero's list. The number sets both the count the mission asks for and the figures
// placed for it, while the brief repeats it in words, so the two must be changed together: the row
// saying "all 3" carries 3.
struct MissionText {
    const char* brief;
    int enemies;
};

// Each list ends with the hero's boss mission.
const MissionText kAerionMissions[] = {
    {"Thugs are robbing the bank downtown. Defeat all 3 of them!", 3},
    {"A gang has taken over the harbour. Drive out its 4 members!", 4},
    {"Street racers are terrorising the avenue. Stop all 3!", 3},
    {"Armed robbers hold the jewellery store. Take down all 4!", 4},
    {"Smugglers are unloading stolen weapons. Stop all 5!", 5},
    {"A crew is breaking into the museum. Defeat all 4!", 4},
    {"Boss mission: the gang's boss and his guards are in the square. Defeat all 6!", 6},
};
const MissionText kKatanorMissions[] = {
    {"Ninjas lurk in the old quarter. Cut down all 3!", 3},
    {"Assassins are after the mayor. Stop all 4!", 4},
    {"A clan has taken the rooftops. Clear all 3!", 3},
    {"Bandits ambush the night market. Defeat all 4!", 4},
    {"Boss mission: the clan's master waits with his guards. Defeat all 5!", 5},
};
const MissionText kFerranoMissions[] = {
    {"Scrap thieves raid the rail yard. Stop all 3!", 3},
    {"Gunmen guard a stolen truck. Defeat all 4!", 4},
    {"Rogue workers wreck the building site. Stop all 3!", 3},
    {"A gang holds the car park. Defeat all 4!", 4},
    {"Boss mission: the scrap king and his crew. Defeat all 5!", 5},
};

// The position is local to the parent. The name serves both the object and its material, which is
// made anew on each call, so recolouring one figure's material leaves its neighbours as they are.
SceneObject* Shape(Engine::Runtime& runtime, SceneObject* parent, const std::string& name,
                   Engine::PrimitiveMesh mesh, Color colour, Vector3 position) {
    SceneObject* object = runtime.CreateObject(name, parent);
    object->transform.SetLocalPosition(position);
    object->AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Material>(name, colour),
                                               mesh);
    return object;
}

// A group of enemy figures in a ring round `centre`.
SceneObject* EnemyGroup(Engine::Runtime& runtime, SceneObject* parent, const std::string& name,
                        Vector3 centre, int count) {
    SceneObject* group = runtime.CreateObject(name, parent);
    // The figures are children placed relative to the group, so moving or switching off the group
    // takes the whole set with it.
    group->transform.SetLocalPosition(centre);
    for (int n = 0; n < count; ++n) {
        // Spaces the figures 2.5 apart and centres the row on the group: 3 figures stand at x
        // -2.5, 0 and 2.5, and 4 at -3.75, -1.25, 1.25 and 3.75. All have z 3, so none stands on
        // the centre itself.
        const float x = 2.5f * static_cast<float>(n) - 1.25f * static_cast<float>(count - 1);
        Shape(runtime, group, "Enemy" + std::to_string(n), Engine::PrimitiveMesh::Capsule,
              kEnemyColour, {x, 1, 3});
    }
    return group;
}

// Mission triggers and tutorial markers get the same volume, so the tag is what tells the two
// kinds apart.
void MakeTrigger(SceneObject& object, const char* tag) {
    object.SetTag(tag);
    object.AddComponent<Engine::BoxCollider>(kTriggerVolume)->SetTrigger(true);
}

// Every hero reacts to mission triggers and highlighted objectives.
void AddMissionsBehaviour(const GameController& game) {
    // An empty reference is skipped, so a scene that lacks one of the heroes still builds.
    for (const GameController::ObjectRef& hero : {game.aerion, game.katanor, game.Ferrano})
        if (hero) hero->AddComponent<MissionsBehaviour>();
}

// A panel across the top of the screen: a text and one button.
SceneObject* Banner(Engine::Runtime& runtime, const char* canvasName, const char* name,
                    Engine::Ref<Engine::Text>& text, const char* button,
                    std::function<void()> onClick) {
    SceneObject* canvas = runtime.CreateObject(canvasName);
    canvas->AddComponent<Engine::Canvas>()->SetSortOrder(kMissionsSortOrder);
    SceneObject* panel = PlacedObject(runtime, canvas, name, {0.5f, 1}, {0, -330}, {1300, 260});
    panel->AddComponent<Engine::Picture>()->SetColor(kPanelShade);
    SceneObject* words = PlacedObject(runtime, panel, "Text", {0.5f, 0.5f}, {0, 40}, {1260, 150});
    // The text is the caller's own field, filled in here so that the component can write to it
    // later. It starts empty because the words depend on the mission or step.
    text = AddText(*words, "", 40);
    AddButton(runtime, panel, button, "OK", {0.5f, 0}, {0, 50}, std::move(onClick));
    // Returns the panel, not the canvas. Hiding the result hides the text and the button together
    // and leaves the canvas active.
    return panel;
}

// The array is taken by reference, so N comes from the table itself and a row can be added or
// removed without touching a count. Record differs for each hero's list but must have the three
// fields set here.
template <class Record, size_t N>
void AuthorList(Engine::Runtime& runtime, SceneObject* parent, std::vector<Record>& list,
                const MissionText (&texts)[N], const std::string& hero) {
    for (size_t n = 0; n < N; ++n) {
        Record mission;
        mission.MissionDetail = texts[n].brief;
        // The same number is passed to EnemyGroup below, which keeps the count to beat equal to
        // the figures placed. All groups get the same spot, with the row 3 further on: z 12 + 3 =
        // 15 under the parent.
        mission.TotalEnemies = texts[n].enemies;
        // Placed where the missions are fought, ahead of the spawn point.
        mission.EnemiesParent = EnemyGroup(runtime, parent, hero + "Mission" + std::to_string(n),
                                           {0, 0, 12}, texts[n].enemies);
        list.push_back(std::move(mission));
    }
}

void BuildMissions(Engine::Runtime& runtime, GameController& game) {
    auto* missions = runtime.CreateObject("GameplayMissions")->AddComponent<GameplayMissions>();
    // The button keeps this reference instead of a plain pointer and asks it on each press, so a
    // press after the component has gone does nothing.
    Engine::Ref<GameplayMissions> live = missions;
    missions->BriefPanel =
        Banner(runtime, "MissionsUI", "BriefPanel", missions->Description, "OffPanel", [live] {
            if (GameplayMissions* m = live.Get()) m->OffPanel();
        });
    // Looked up by name, so the controls must already be in the scene when the missions are built.
    missions->ControlsCanvas = runtime.Find("GameplayControls");
    SceneObject* templates = runtime.CreateObject("MissionEnemies");
    AuthorList(runtime, templates, missions->aerionMissions, kAerionMissions, "Aerion");
    AuthorList(runtime, templates, missions->katanorMissions, kKatanorMissions, "Katanor");
    AuthorList(runtime, templates, missions->ferranoMissions, kFerranoMissions, "Ferrano");
    SceneObject* triggers = runtime.CreateObject("MissionTriggers");
    // The loop takes its length from this array, so another position here gives another trigger,
    // tagged and listed like the rest.
    const Vector3 places[] = {{15, 0, 0}, {-15, 0, 5}, {0, 0, 25}};
    for (size_t n = 0; n < std::size(places); ++n) {
        SceneObject* trigger = Shape(runtime, triggers, "MissionTrigger" + std::to_string(n),
                                     Engine::PrimitiveMesh::Cylinder, kTriggerColour, places[n]);
        MakeTrigger(*trigger, MissionsBehaviour::kMissionTriggerTag);
        missions->allMissionTriggers.emplace_back(trigger);
    }
    AddMissionsBehaviour(game);
}

Tutorials Step(const char* text, const GameController::ObjectRef& button) {
    Tutorials step;
    step.Texts = text;
    step.Button = button;
    return step;
}

// The level's objectives in the tutorial are its steps, in the order they are reported: the
// kit's scripted tutorial, then each marker reached and each marker's enemies beaten. The
// level is won with the second marker's enemies, when the step panel has nothing left to show.
void TutorialObjectives(Vrenn_GameController& level) {
    // The order matters, because objectives are matched to the tutorial's reports by position.
    // Inserting a line shifts the meaning of those after it.
    const char* const instructions[] = {"Learn the controls", "Reach the first marker",
                                        "Defeat its enemies", "Reach the second marker",
                                        "Defeat its enemies"};
    for (LevelData& data : level.Levels) {
        // The old markers are switched off before the list is cleared, since clearing drops the
        // references through which they are reached here. Every level then gets the same five
        // objectives, with only the instruction set.
        for (const auto& objective : data.Objectives)
            if (objective.ObjectiveMarker) objective.ObjectiveMarker->SetActive(false);
        data.Objectives.clear();
        for (const char* instruction : instructions) {
            data.Objectives.emplace_back();
            data.Objectives.back().Instruction = instruction;
        }
    }
}

void BuildMissionTutorial(Engine::Runtime& runtime, Vrenn_GameController& level,
                          GameController& game) {
    TutorialObjectives(level);
    auto* tutorial = runtime.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    Engine::Ref<TutorialManager> live = tutorial;
    tutorial->Panel = Banner(runtime, "MissionTutorialUI", "TutorialStepPanel", tutorial->Text,
                             "ClosePanel", [live] {
                                 if (TutorialManager* t = live.Get()) t->ClosePanel();
                             });
    // The panel starts hidden, unlike the city's brief panel, which is left as Banner returns it.
    tutorial->Panel->SetActive(false);
    // Reaching a marker shows the current step again, so each step names the whole task.
    tutorial->TutorialTexts = {
        Step("Use the stick to walk to the glowing marker, then defeat the enemies there.",
             game.Joystick),
        Step("Well done! Tap Fly to take off, then reach the next marker and beat its three "
             "enemies.",
             game.FlyButton),
        Step("Drag on the right of the screen to look around, and find the last marker.",
             game.touchpad),
    };
    // The slot number becomes the objective's index, so an empty slot is skipped without
    // renumbering: if slot 0 is empty, slot 1 still gets index 1. Slots from 2 on get the tag,
    // volume and index but no enemies.
    for (size_t n = 0; n < game.ObjectiveTrigger.size(); ++n) {
        SceneObject* trigger = game.ObjectiveTrigger[n].Get();
        if (!trigger) continue;
        MakeTrigger(*trigger, MissionsBehaviour::kHighlightedObjectTag);
        auto* objective = trigger->AddComponent<HighlightedObjective>();
        objective->objectiveIndex = static_cast<int32_t>(n);
        // The groups below have no parent, so they need the marker's world position; its local one
        // would misplace them if the marker sat under a moved object.
        const Vector3 around = trigger->transform.Position();
        if (n == 0) {
            // One more figure than the kills the objective asks for.
            SceneObject* group = EnemyGroup(runtime, nullptr, "Objective0Enemies", around, 3);
            // Each figure is switched off by itself while the group stays active, so an enemy can
            // be woken alone through its entry in the list.
            for (SceneObject* enemy : group->Children()) {
                enemy->SetActive(false);
                objective->Enemies.emplace_back(enemy);
            }
        } else if (n == 1) {
            objective->Objective1Objects =
                EnemyGroup(runtime, nullptr, "Objective1Enemies", around, 3);
            // Here the group is switched off as a whole and its figures keep their own active
            // state, so a single switch on the group shows all three.
            objective->Objective1Objects->SetActive(false);
        }
    }
    AddMissionsBehaviour(game);
}

}  // namespace

// Exactly one of the two forms is built. The level is changed only in the tutorial; in the city it
// is left as it was.
void BuildMissionContent(Engine::Runtime& runtime, Vrenn_GameController& level,
                         GameController& game) {
    if (game.IsTutorial) {
        BuildMissionTutorial(runtime, level, game);
    } else {
        BuildMissions(runtime, game);
    }
}

}  // namespace Content::Gameplay
