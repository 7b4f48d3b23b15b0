#pragma once
// The authored records of the level controller (Vrenn_GameController): levels, the sandbox
// world, heroes, objectives, rewards, game-over reasons and the gameplay interface references.
//
// They are plain records filled in by the scene that holds the controller. "Object" fields are
// scene objects, "point" fields are scene objects used only for their world position and
// rotation. Every reference is weak: content destroyed meanwhile reads as absent and is skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/math/Vector3.h"
#include "src/shared/CurrencyTypes.h"
#include "src/shared/Sequences.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using ObjectRef = Engine::Ref<Engine::SceneObject>;

// Which hero a level is built for (or a further hero) and where it is placed.
struct PlayerSpawn {
    // Index into the scene's hero list, counted from 0.
    int32_t PlayerIndex = 0;
    ObjectRef SpawnPoint;
};

// An object moved to its point when the level starts.
struct ItemSpawner {
    ObjectRef Item;
    ObjectRef SpawnPoint;
};

// One reward condition: x is the lowest and y the highest whole percentage of time left
// (inclusive) for which the line pays RewardAmount.
struct RewardInfo {
    Engine::Vector2 MinMaxTime;
    int32_t RewardAmount = 0;
};

// One reward line of a level.
struct RewardData {
    Generic::CurrencyTypes RewardType = Generic::CurrencyTypes::Coins;
    std::vector<RewardInfo> RewardConditions;
};

struct ObjectivesInfo {
    // Shown while the objective is active.
    std::string Instruction;
    // Optional on-screen or in-world marker, shown while the objective is active.
    ObjectRef ObjectiveMarker;
    // Authored callbacks run when the objective is completed.
    Engine::Event<> OnObjectiveComplete;
};

struct LevelData {
    // Root of the level's scene content.
    ObjectRef LevelObject;
    // Briefing text shown before play.
    std::string LevelBrief;
    PlayerSpawn PrimaryPlayer;
    bool EnableSecondaryPlayers = false;
    std::vector<PlayerSpawn> SecondaryPlayers;
    std::vector<ItemSpawner> Items;
    // In the order they must be completed.
    std::vector<ObjectivesInfo> Objectives;
    bool EnableTimer = false;
    // Count-down length; the seconds part may be 60 or more (it is not normalised for show).
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    bool EnableRewards = false;
    std::vector<RewardData> LevelRewards;
};

// One sandbox task.
struct Task {
    // Shown while the task is active.
    ObjectRef TaskObject;
    std::string TaskBrief;
};

// The sandbox world: a day clock and a queue of tasks.
struct SandboxData {
    Sequences TaskSequence = Sequences::Sequential;
    std::vector<Task> TaskData;
    // Minutes of game time per in-game day.
    float GameplayMinutes = 4;
    // The clock text last shown.
    std::string GameTime;
    PlayerSpawn PrimaryPlayer;
    // In-game seconds since the sandbox started, and per clock tick.
    double totalGameSeconds = 0;
    double secondsPerSecond = 0;
    // The in-game time in each unit (fractional).
    double seconds = 0;
    double minutes = 0;
    double hours = 0;
    double days = 0;
    double months = 0;
    double years = 0;
};

// One hero of the scene: its object and the on-screen controls group it is played with.
struct PlayerAttributesGameplay {
    ObjectRef PlayerObject;
    Engine::Ref<Engine::InterfaceGroup> PlayerControls;
};

struct GameOverReason {
    // The image shown in the reason panel's icon picture.
    std::shared_ptr<Engine::Resource> Icon;
    std::string Reason;
};

// References into the gameplay interface.
struct GamePlayUI {
    ObjectRef PauseScreen;
    ObjectRef LevelBrief;
    ObjectRef LevelComplete;
    ObjectRef LevelFailed;
    ObjectRef GameComplete;
    ObjectRef RewardsPanel;
    // One text field per reward line.
    std::vector<Engine::Ref<Engine::Text>> RewardsText;
    ObjectRef ReasonPanel;
    Engine::Ref<Engine::Picture> ReasonIcon;
    Engine::Ref<Engine::Text> ReasonText;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Text> BriefingText;
    Engine::Ref<Engine::Text> ObjectiveText;
    // The object holding the timer.
    ObjectRef GameTimer;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
