#pragma once
// One mission of a hero's list: the brief, the enemy group it places and the kills that complete
// it. The three heroes' lists use record types of their own with the same fields.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct MissionRecord {
    // The brief shown when the mission starts.
    std::string MissionDetail;
    // The mission's enemy group: kept hidden in the scene as a template, copied when the
    // mission starts.
    Engine::Ref<Engine::SceneObject> EnemiesParent;
    // Kills needed to complete the mission.
    int32_t TotalEnemies = 0;
};

// The flying hero's missions.
struct AerionMissions : MissionRecord {};
// The sword hero's missions.
struct KatanorMission : MissionRecord {};
// The magnet hero's missions.
struct FerranoMission : MissionRecord {};
