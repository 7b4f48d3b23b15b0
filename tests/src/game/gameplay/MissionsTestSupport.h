#pragma once
// The gameplay controller's small scene with the missions and the mission tutorial added: the
// missions component with a brief panel, a controls canvas, two mission triggers and a list per
// hero (mission n asks for n + 2 kills and has an enemy-group template of its own), the hero's
// MissionsBehaviour on each hero, and the tutorial manager with three steps, each with a
// pointer and a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "src/game/gameplay/GameplayMissions.h"
#include "src/game/gameplay/HighlightedObjective.h"
#include "src/game/gameplay/MissionsBehaviour.h"
#include "src/game/gameplay/TutorialManager.h"
#include "tests/src/game/gameplay/GameControllerTestSupport.h"

namespace GameControllerTest {

// Mission counts of the lists, by hero selection number.
struct ListSizes {
    size_t aerion = 7, katanor = 5, ferrano = 5;
};

class MissionsFixture : public GameControllerFixture {
  protected:
    // The controller's scene with the missions and the tutorial manager, through its first
    // frame (the missions hide their templates and brief when they start).
    GameController& OpenWithMissions(int32_t selection, bool tutorial = false,
                                     ListSizes sizes = {}) {
        GameController& g = Open(selection, tutorial);
        Runtime().Construct([&] {
            AuthorMissions(sizes);
            AuthorTutorial();
        });
        Runtime().Step(kFrame);
        return g;
    }

    // Steps the runtime in fixed frames for `seconds` of game time at time scale 1. Tests wait
    // a little past each delay they expect: sums of frame times are not exact.
    void Advance(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int n = 0; n < frames; ++n)
            Runtime().Step(kFrame);
    }

    GameplayMissions& Missions() { return *missions_; }
    TutorialManager& Tutorial() { return *tutorial_; }
    MissionsBehaviour& Behaviour(int32_t selection) {
        return *Hero(selection)->GetComponent<MissionsBehaviour>();
    }

    // A trigger object with a collider, tagged and active.
    Engine::Collider& TaggedTrigger(const std::string& name, const char* tag) {
        Engine::SceneObject* object = Runtime().CreateObject(name);
        object->SetTag(tag);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetTrigger(true);
        return *box;
    }

    // The hero walks into the first mission trigger.
    void EnterMissionTrigger(int32_t selection) {
        Behaviour(selection).OnTriggerBegin(
            *Missions().allMissionTriggers[0]->GetComponent<Engine::Collider>());
    }

    bool BriefShows(const std::string& text) {
        return Active(Missions().BriefPanel) && Missions().Description->GetText() == text;
    }

    static constexpr float kFrame = 1.0f / 50;

  private:
    template <class Record>
    void AuthorList(std::vector<Record>& list, size_t count, const std::string& hero) {
        for (size_t n = 0; n < count; ++n) {
            Record mission;
            mission.MissionDetail = hero + " mission " + std::to_string(n);
            Engine::SceneObject* group =
                Runtime().CreateObject(hero + "Enemies" + std::to_string(n));
            Runtime().CreateObject("Enemy", group);
            mission.EnemiesParent = group;
            mission.TotalEnemies = static_cast<int32_t>(n) + 2;
            list.push_back(mission);
        }
    }

    void AuthorMissions(ListSizes sizes) {
        missions_ = Runtime().CreateObject("GameplayMissions")->AddComponent<GameplayMissions>();
        GameplayMissions& m = *missions_;
        m.Description = TextObject("Description");
        m.BriefPanel = Runtime().CreateObject("BriefPanel");
        m.ControlsCanvas = Runtime().CreateObject("ControlsCanvas");
        AuthorList(m.aerionMissions, sizes.aerion, "Aerion");
        AuthorList(m.katanorMissions, sizes.katanor, "Katanor");
        AuthorList(m.ferranoMissions, sizes.ferrano, "Ferrano");
        for (int n = 0; n < 2; ++n)
            m.allMissionTriggers.emplace_back(
                &TaggedTrigger("MissionTrigger" + std::to_string(n), "MissionTrigger1")
                     .GetSceneObject());
        for (int32_t hero = 0; hero < 3; ++hero)
            Hero(hero)->AddComponent<MissionsBehaviour>();
    }

    void AuthorTutorial() {
        tutorial_ = Runtime().CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        TutorialManager& t = *tutorial_;
        t.Panel = Runtime().CreateObject("TutorialPanel");
        t.Panel->SetActive(false);
        t.Text = TextObject("TutorialText");
        for (int n = 0; n < 3; ++n) {
            Tutorials step;
            step.Texts = "Step " + std::to_string(n);
            step.Pointer = Runtime().CreateObject("Pointer" + std::to_string(n));
            step.Pointer->SetActive(false);
            step.Button = Runtime().CreateObject("Button" + std::to_string(n));
            step.Button->SetActive(false);
            t.TutorialTexts.push_back(step);
        }
    }

    GameplayMissions* missions_ = nullptr;
    TutorialManager* tutorial_ = nullptr;
};

}  // namespace GameControllerTest
