/*
 * Builds the objects and records that the level controller plays from. LevelPlans holds the
 * authored levels as plain values; BuildLevels walks them in order, and BuildLevel turns one plan
 * into a root object with ground, spawn points, a crate and objectives, then fills a LevelData
 * that refers to them. The arena and the city are built directly, without a plan. Heroes are
 * referred to by zero-based index, so plans, spawns and BuildHeroes rely on the order of
 * HeroNames.
 */
#include "content/gameplay-kit/GamePlayWorld.h"

#include <memory>
#include <utility>

#include "engine/render/MeshRenderer.h"

namespace Content::GamePlayKit {

namespace {

using Controllers::GameOverReason;
using Controllers::LevelData;
using Controllers::ObjectivesInfo;
using Controllers::PlayerSpawn;
using Controllers::RewardData;
using Controllers::RewardInfo;
using Controllers::SandboxData;
using Engine::Color;
using Engine::PrimitiveMesh;
using Engine::SceneObject;
using Engine::Vector3;
using ZelvoInteractive::Ostrel::Generic::CurrencyTypes;

// Level n stands at x = 200 * n, the arena at z = 200 and the city at z = -200. With grounds 100 m
// across, neighbouring levels keep 100 m of empty space between them.
constexpr float kLevelSpacing = 200;
// Half the height of the built-in capsule a hero's body is.
constexpr float kHeroHalfHeight = 1;
// The built-in plane is 10 m across; grounds are 100 m, so that spawns, tasks and objectives
// all stand on them.
constexpr float kGroundScale = 10;

// Position and yaw are local to the parent; with a null parent the object is a root and they are
// world values.
SceneObject* Point(Engine::Runtime& runtime, SceneObject* parent, std::string name,
                   Vector3 position, float yawDegrees = 0) {
    SceneObject* point = runtime.CreateObject(std::move(name), parent);
    point->transform.SetLocalPosition(position);
    point->transform.SetLocalEulerAngles({0, yawDegrees, 0});
    return point;
}

// The name serves both the object and its material, which is why it is copied into Point and not
// moved. Each prop gets a material of its own, so recolouring one leaves the others alone.
SceneObject* Prop(Engine::Runtime& runtime, SceneObject* parent, std::string name,
                  PrimitiveMesh mesh, Color color, Vector3 position) {
    SceneObject* prop = Point(runtime, parent, name, position);
    prop->AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Material>(name, color), mesh);
    return prop;
}

// The floor of a level, the arena or the city, at the height of its spawn points.
void Ground(Engine::Runtime& runtime, SceneObject* parent, Color color) {
    Prop(runtime, parent, "Ground", PrimitiveMesh::Plane, color, {})
        ->transform.SetLocalScale({kGroundScale, 1, kGroundScale});
}

// The conditions are moved into the record, so a caller passing a named vector keeps its own copy.
RewardData Reward(CurrencyTypes type, std::vector<RewardInfo> conditions) {
    return RewardData{type, std::move(conditions)};
}

// What distinguishes one authored level from another.
struct LevelPlan {
    // LevelPlans fills these fields by position, so a field added or moved here must be matched in
    // the plans there.
    std::string brief;
    // Index into HeroNames, 0 to 2.
    int32_t hero = 0;
    bool timer = false;
    // Minutes and seconds are passed on even when the timer is off; level 5, for one, carries 2
    // minutes with its timer disabled.
    int32_t minutes = 0;
    int32_t seconds = 0;
    std::vector<std::string> objectives;
    // Gives each objective a beacon and a drone in the scene.
    bool markers = false;
    // Hero indices as well; an empty list turns secondary players off for the level.
    std::vector<int32_t> secondaryHeroes;
    std::vector<RewardData> rewards;
};

// The order of the list is the level order: the first plan becomes Level1. Inserting a plan in the
// middle renumbers and moves the levels after it.
std::vector<LevelPlan> LevelPlans() {
    std::vector<LevelPlan> plans;
    plans.push_back(
        {"A hostage is held on the bank's roof. Get up there and bring them down "
         "before the clock runs out.",
         0,
         true,
         1,
         30,
         {"Reach the bank's rooftop", "Free the hostage"},
         false,
         {},
         {Reward(CurrencyTypes::Coins, {{{0, 50}, 10}, {{51, 100}, 25}}),
          Reward(CurrencyTypes::Gems, {{{0, 50}, 1}, {{51, 100}, 3}})}});
    plans.push_back({"Slip into the docks unseen and find the smugglers' ledger.",
                     1,
                     false,
                     0,
                     0,
                     {"Find the smugglers' ledger"},
                     false,
                     {},
                     {Reward(CurrencyTypes::Coins, {{{0, 100}, 15}})}});
    plans.push_back({"Three drones guard the scrap yard. Tear them apart, one after the other.",
                     2,
                     true,
                     3,
                     0,
                     {"Wreck the first drone", "Wreck the second drone", "Wreck the third drone"},
                     true,
                     {0, 1},
                     {Reward(CurrencyTypes::Coins, {{{0, 40}, 20}, {{41, 100}, 40}})}});
    // Starts at 4 because three plans are already in the list, which keeps n equal to the level
    // number. For n = 6 the hero is (6 - 1) % 3 = 2, the timer is on because 6 is even, and the
    // two coin amounts are 10 + 6 = 16 and 20 + 2 * 6 = 32.
    for (int32_t n = 4; n <= 10; ++n) {
        const std::string district = "district " + std::to_string(n);
        LevelPlan plan{
            "Gangs have taken " + district + ". Drive them out.",
            (n - 1) % 3,
            n % 2 == 0,
            2,
            0,
            {"Find the gang's hideout in " + district, "Defeat the gang leader"},
            true,
            {},
            {Reward(CurrencyTypes::Coins, {{{0, 50}, 10 + n}, {{51, 100}, 20 + 2 * n}})}};
        // Levels 6 and 9 get a third objective, and with it a third beacon and drone, since these
        // plans have markers on.
        if (n % 3 == 0) plan.objectives.push_back("Free the hostages");
        plans.push_back(std::move(plan));
    }
    return plans;
}

// The objectives of a plan; with markers, each objective has a beacon and a drone that its
// completion knocks out.
std::vector<ObjectivesInfo> Objectives(Engine::Runtime& runtime, SceneObject* level,
                                       const LevelPlan& plan) {
    std::vector<ObjectivesInfo> objectives;
    for (size_t j = 0; j < plan.objectives.size(); ++j) {
        ObjectivesInfo objective;
        objective.Instruction = plan.objectives[j];
        if (plan.markers) {
            // Objectives stand 10 apart along x, 20 ahead of the level's origin: the first at x =
            // 10, the third at x = 30. The ground reaches 50 from the centre, so a fifth objective
            // would stand on its very edge.
            const float x = 10.0f * static_cast<float>(j + 1);
            const std::string number = std::to_string(j + 1);
            objective.ObjectiveMarker = Prop(runtime, level, "ObjectiveMarker" + number,
                                             PrimitiveMesh::Cylinder, {1, 0.85f, 0, 1}, {x, 4, 20});
            SceneObject* target = Prop(runtime, level, "Target" + number, PrimitiveMesh::Sphere,
                                       {0.6f, 0.6f, 0.65f, 1}, {x, 1, 20});
            // The pointer is captured by value because the handler runs long after this loop's
            // local variable is gone.
            objective.OnObjectiveComplete.Add(*target, [target] { target->SetActive(false); });
        }
        objectives.push_back(std::move(objective));
    }
    return objectives;
}

// The number only names the root and places it; the rest comes from the plan. Children use
// positions local to the root, so the same coordinates work for any level.
LevelData BuildLevel(Engine::Runtime& runtime, int32_t number, const LevelPlan& plan) {
    SceneObject* root = Point(runtime, nullptr, "Level" + std::to_string(number),
                              {kLevelSpacing * static_cast<float>(number), 0, 0});
    Ground(runtime, root, {0.3f, 0.32f, 0.35f, 1});
    LevelData level;
    level.LevelObject = root;
    level.LevelBrief = plan.brief;
    // Holds nothing but the primary spawn. Secondary and item spawns hang from holders of their
    // own under the root, because anything placed in here would go when the controller destroys
    // it.
    SceneObject* spawns = Point(runtime, root, "SpawnPoints", {});
    level.PrimaryPlayer =
        PlayerSpawn{plan.hero, Point(runtime, spawns, "PrimarySpawn", {0, 0, -10})};
    level.EnableSecondaryPlayers = !plan.secondaryHeroes.empty();
    // Created even for a level without secondary heroes, where it stays empty.
    SceneObject* secondary = Point(runtime, root, "SecondarySpawns", {});
    for (size_t i = 0; i < plan.secondaryHeroes.size(); ++i) {
        // Secondary heroes line up to the side and 2 behind the primary spawn: in level 3, hero 0
        // starts at x = 5 and hero 1 at x = 10, both at z = -12.
        const float x = 5.0f * static_cast<float>(i + 1);
        level.SecondaryPlayers.push_back(
            {plan.secondaryHeroes[i],
             Point(runtime, secondary, "SecondarySpawn" + std::to_string(i + 1), {x, 0, -12})});
    }
    SceneObject* itemSpawns = Point(runtime, root, "ItemSpawns", {});
    // The crate is built at the level's origin; the place meant for it is the separate spawn
    // point, turned by 30 degrees.
    level.Items.push_back(
        {Prop(runtime, root, "Crate", PrimitiveMesh::Cube, {0.55f, 0.4f, 0.2f, 1}, {}),
         Point(runtime, itemSpawns, "CrateSpawn", {-6, 0.5f, 4}, 30)});
    level.Objectives = Objectives(runtime, root, plan);
    level.EnableTimer = plan.timer;
    level.Minutes = plan.minutes;
    level.Seconds = plan.seconds;
    // Derived from the list, so a plan without reward lines switches rewards off by itself.
    level.EnableRewards = !plan.rewards.empty();
    level.LevelRewards = plan.rewards;
    return level;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The order is the hero numbering that plans and spawns use, so a new name belongs at the
// end.
const std::vector<std::string>& HeroNames() {
    static const std::vector<std::string> names{"Flying Hero", "Stealth Master", "Magnet Girl"};
    return names;
}

std::vector<Controllers::PlayerAttributesGameplay> BuildHeroes(
    Engine::Runtime& runtime, const std::vector<Engine::Ref<Engine::InterfaceGroup>>& controls) {
    static const Color colors[] = {
        {0.1f, 0.3f, 0.9f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.8f, 0.1f, 0.5f, 1}};
    SceneObject* heroes = runtime.CreateObject("Heroes");
    std::vector<Controllers::PlayerAttributesGameplay> players;
    // The names decide how many heroes are made. With two controls groups the third hero gets a
    // null one, and groups beyond the third are ignored.
    for (size_t i = 0; i < HeroNames().size(); ++i) {
        // A character's origin is at its feet, where spawn points on the ground put it; its
        // body (a capsule 2 m high around its own centre) stands above that.
        SceneObject* hero =
            Point(runtime, heroes, HeroNames()[i], {2.0f * static_cast<float>(i), 0, 0});
        // The remainder keeps the colour lookup inside the array of three if more names are added;
        // a fourth hero would reuse the first colour.
        Prop(runtime, hero, "Body", PrimitiveMesh::Capsule, colors[i % 3], {0, kHeroHalfHeight, 0});
        players.push_back({hero, i < controls.size() ? controls[i] : nullptr});
    }
    return players;
}

std::vector<LevelData> BuildLevels(Engine::Runtime& runtime) {
    std::vector<LevelData> levels;
    const std::vector<LevelPlan> plans = LevelPlans();
    // The level with number n ends up at index n - 1.
    for (size_t i = 0; i < plans.size(); ++i)
        levels.push_back(BuildLevel(runtime, static_cast<int32_t>(i + 1), plans[i]));
    return levels;
}

// Fills the same record type as an ordinary level. The arena lies off the row of levels, which
// runs along x, so adding levels cannot run into it.
LevelData BuildSurvivalLevel(Engine::Runtime& runtime) {
    SceneObject* arena = Point(runtime, nullptr, "SurvivalArena", {0, 0, kLevelSpacing});
    Ground(runtime, arena, {0.35f, 0.2f, 0.2f, 1});
    LevelData survival;
    survival.LevelObject = arena;
    survival.LevelBrief = "Wave after wave is coming. Hold out until the timer runs out!";
    survival.PrimaryPlayer = {0, Point(runtime, arena, "SurvivalSpawn", {0, 0, -5})};
    SceneObject* itemSpawns = Point(runtime, arena, "ItemSpawns", {});
    survival.Items.push_back(
        {Prop(runtime, arena, "Barricade", PrimitiveMesh::Cube, {0.4f, 0.4f, 0.4f, 1}, {}),
         Point(runtime, itemSpawns, "BarricadeSpawn", {0, 0.5f, 6})});
    // A single objective with only an instruction: no marker and no completion handler are set.
    ObjectivesInfo survive;
    survive.Instruction = "Survive until the timer runs out";
    survival.Objectives.push_back(std::move(survive));
    survival.EnableTimer = true;
    survival.Minutes = 1;
    survival.Seconds = 0;
    survival.EnableRewards = true;
    survival.LevelRewards = {Reward(CurrencyTypes::Coins, {{{0, 100}, 30}})};
    return survival;
}

// The city lies on the opposite side of the origin from the arena, 400 away from it.
SandboxData BuildSandbox(Engine::Runtime& runtime) {
    SceneObject* city = Point(runtime, nullptr, "SandboxCity", {0, 0, -kLevelSpacing});
    Ground(runtime, city, {0.25f, 0.35f, 0.25f, 1});
    SandboxData sandbox;
    sandbox.GameplayMinutes = 4;
    sandbox.PrimaryPlayer = {0, Point(runtime, city, "SandboxSpawn", {0, 0, -8})};
    const char* briefs[] = {"Stop the bank robbery downtown.", "Rescue the cat stuck on the tower.",
                            "Clear the traffic jam on the bridge."};
    SceneObject* tasks = Point(runtime, city, "Tasks", {});
    // Tasks stand at x = -15, 0 and 15. The loop count must match the number of briefs, as each
    // task takes the brief at its own index.
    for (int i = 0; i < 3; ++i) {
        SceneObject* task =
            Prop(runtime, tasks, "Task" + std::to_string(i + 1), PrimitiveMesh::Cylinder,
                 {0.2f, 0.9f, 0.4f, 1}, {15.0f * static_cast<float>(i - 1), 3, 15});
        // Shown only while it is the active task.
        task->SetActive(false);
        sandbox.TaskData.push_back({task, briefs[i]});
    }
    return sandbox;
}

// A reason is known by its position in this list, so new ones go at the end.
std::vector<GameOverReason> BuildReasons() {
    return {{nullptr, "Time is up!"}, {nullptr, "The hero was defeated!"}};
}

}  // namespace Content::GamePlayKit
