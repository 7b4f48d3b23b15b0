/*
 * Plays short clips on a scene object and checks which events reach a recorder beside the player,
 * how a play ends, and what happens with missing names, replaced clips and scaled time. Each test
 * builds its own Robot, so nothing carries over between tests. Time moves only when a test
 * advances the runtime; the recorder's counts and the player's state are read after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

using Testing::Clip;
using Testing::EventRecorder;

// Member order matters: the chassis comes from the runtime and both components from the chassis,
// so each initialiser needs the ones above it.
struct Robot {
    Runtime runtime;
    SceneObject* chassis = runtime.CreateObject("Chassis");
    ClipPlayer* player = chassis->AddComponent<ClipPlayer>();
    EventRecorder* recorder =
        chassis->AddComponent<EventRecorder>(std::vector<std::string>{"Stomp", "Fire"});

    Robot() {
        player->AddClip(Clip("chasisIdle", 1.0f, true));
        player->AddClip(Clip("chasisRun", 0.5f, true, {{0.25f, "Stomp"}}));
        player->AddClip(Clip("bodyFire", 0.4f, false, {{0.1f, "Fire"}}));
    }
};

TEST(ClipPlayer, PlaysTheNamedClipAndDeliversItsEvents) {
    Robot robot;
    EXPECT_FALSE(robot.player->IsPlaying());
    EXPECT_TRUE(robot.player->Play("chasisRun"));
    EXPECT_TRUE(robot.player->IsPlaying("chasisRun"));
    // The 0.5 s loop passes its event at 0.25 s and 0.75 s; the next would come at 1.25 s, so 1.1
    // s gives two.
    robot.runtime.Advance(1.1f);
    EXPECT_EQ(robot.recorder->Count("Stomp"), 2);
    EXPECT_TRUE(robot.player->IsPlaying());
}

TEST(ClipPlayer, MissingClipStopsThePlayerWithOneWarning) {
    LogCapture log;
    Robot robot;
    robot.player->Play("chasisRun");
    // Stops short of the event at 0.25 s, so the later count of zero shows that the failed Play
    // really ended the running clip.
    robot.runtime.Advance(0.1f);
    EXPECT_FALSE(robot.player->Play("bodyRun"));
    EXPECT_FALSE(robot.player->Play("bodyRun"));
    EXPECT_FALSE(robot.player->IsPlaying());
    robot.runtime.Advance(1.0f);
    EXPECT_EQ(robot.recorder->Count("Stomp"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Clip player has no clip \"bodyRun\"; it stops"), 1);
}

TEST(ClipPlayer, ClipThatDoesNotLoopStopsAtItsEndAndPlayRestarts) {
    Robot robot;
    std::vector<std::string> ends;
    robot.player->ClipEnded.Add([&](std::string_view clip) { ends.emplace_back(clip); });
    robot.player->Play("bodyFire");
    robot.runtime.Advance(0.3f);
    // At 0.3 s the first event (0.1 s) is out and the end (0.4 s) is not reached. Starting over
    // gives a second event but only one end.
    robot.player->Play("bodyFire");
    robot.runtime.Advance(1.0f);
    EXPECT_EQ(robot.recorder->Count("Fire"), 2);
    EXPECT_EQ(ends, std::vector<std::string>{"bodyFire"});
    EXPECT_FALSE(robot.player->IsPlaying());
    EXPECT_EQ(robot.player->CurrentClip()->Name(), "bodyFire");
}

TEST(ClipPlayer, EndHandlerMayStartTheNextClip) {
    Robot robot;
    robot.player->ClipEnded.Add([&](std::string_view clip) {
        // Play is called from inside the end notice, so finishing the old clip must not stop the
        // new one.
        if (clip == "bodyFire") robot.player->Play("chasisIdle");
    });
    robot.player->Play("bodyFire");
    robot.runtime.Advance(0.5f);
    EXPECT_TRUE(robot.player->IsPlaying("chasisIdle"));
}

TEST(ClipPlayer, EndHandlerThatDisablesThePlayerStillEndsThePlay) {
    Robot robot;
    robot.player->ClipEnded.Add([&](std::string_view) { robot.player->SetEnabled(false); });
    robot.player->Play("bodyFire");
    robot.runtime.Advance(0.5f);
    robot.player->SetEnabled(true);
    EXPECT_FALSE(robot.player->IsPlaying());
}

TEST(ClipPlayer, FollowsTheTimeScaleAndItsSpeed) {
    Robot robot;
    // Scale 0.5 times speed 2 gives 1, so the event at 0.25 s falls between the checks at 0.2 s
    // and 0.3 s.
    robot.runtime.GetTime().timeScale = 0.5f;
    robot.player->speed = 2.0f;
    robot.player->Play("chasisRun");
    robot.runtime.Advance(0.2f);  // 0.2 s of clip time
    EXPECT_EQ(robot.recorder->Count("Stomp"), 0);
    robot.runtime.Advance(0.1f);
    EXPECT_EQ(robot.recorder->Count("Stomp"), 1);
}

TEST(ClipPlayer, AddingAClipOfTheSameNameReplacesIt) {
    Robot robot;
    robot.player->AddClip(Clip("chasisRun", 0.2f, true, {{0.1f, "Fire"}}));
    robot.player->Play("chasisRun");
    robot.runtime.Advance(0.15f);
    EXPECT_EQ(robot.recorder->Count("Fire"), 1);
    EXPECT_EQ(robot.recorder->Count("Stomp"), 0);
}

}  // namespace
}  // namespace Engine
