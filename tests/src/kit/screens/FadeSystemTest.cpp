/*
 * Checks that a scene change goes through the fader: the screen is covered first, then the scene
 * is switched, then the screen clears. The fixture registers scenes that count their builds, and
 * Start brings up the game manager, which creates the fade system, while "Menu" is active. Tests
 * then ask for a scene and advance the runtime by a fixed frame length to just before and just
 * after the end of the fade-out, reading the active scene, the overlay's opacity and the log.
 * Settings have to be written before Start, because the fader is built from them at that moment.
 * Two tests use a runtime of their own instead of the fixture's.
 */
#include "src/kit/screens/FadeSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/registry/ContentRegistry.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/log/Log.h"
#include "src/kit/session/GameManager.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive;
using Ostrel::Controllers::FadeSystem;
using Ostrel::Controllers::GameManager;
using SessionTest::SharedUtils;

constexpr float kFrame = 1.0f / 60.0f;
// The shipped fade-out: 1 s of clip at the default speed of 1.5.
constexpr float kFadeOutSeconds = 1.0f / 1.5f;

class FadeSystemTest : public SessionTest::SessionFixture {
  protected:
    // Each scene leaves a root object named after it, so a test can tell by Find whether a scene's
    // objects exist. The lambda copies the name pointer, which is fine because it points to a
    // string literal.
    void SetUp() override {
        Content::RegisterAll(runtime_);
        for (const char* name : {"Menu", "First", "Second"}) {
            runtime_.Scenes().Register(name, [this, name](Engine::Runtime& runtime) {
                ++builds_[name];
                runtime.CreateObject(std::string(name) + " root");
            });
        }
    }

    // Starts the game manager (and so the fade system) in the scene "Menu".
    FadeSystem& Start() {
        // The scene is loaded and given a frame before the first GameManager::Instance() call, so
        // the fade system comes up with "Menu" already active. The second frame lets it settle
        // before a test makes a request.
        runtime_.Scenes().Load("Menu");
        runtime_.Step(kFrame);
        GameManager::Instance();
        runtime_.Step(kFrame);
        return *FadeSystem::Instance();
    }

    // How much the fader's overlay covers the screen, 0 (clear) to 1.
    float Opacity() {
        // Goes through fadeAnim without a null check, so it may be called only after Start has
        // built a fader.
        return FadeSystem::Instance()->fadeAnim->GetComponent<Engine::InterfaceGroup>()->Opacity();
    }

    const std::string& ActiveScene() { return runtime_.Scenes().ActiveSceneName(); }

    // Builds per scene name. Reading a name that was never built inserts it with 0, so a test can
    // expect 0 without a lookup first.
    std::map<std::string, int> builds_;
};

TEST_F(FadeSystemTest, LandscapeFaderIsBuiltAsAChildWithTheFadeSpeed) {
    FadeSystem& fade = Start();
    Engine::SceneObject* fader = fade.GetSceneObject().FindChild("Fader (Landscape)");
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fade.fadeAnim);
    EXPECT_EQ(&fade.fadeAnim->GetSceneObject(), fader);
    EXPECT_FLOAT_EQ(fade.fadeAnim->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(fade.fadeAnim->HasParameter("FadeOut"));
    EXPECT_TRUE(fade.fadeAnim->HasParameter("FadeIn"));
    EXPECT_EQ(fade.GetSceneObject().FindChild("Fader (Portrait)"), nullptr);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

TEST_F(FadeSystemTest, PortraitOrientationBuildsThePortraitFader) {
    // Written before Start, since the choice between the two faders is made once, when the fade
    // system comes up.
    AuthorSettings(R"({"ProjectOrientation": 1})");
    FadeSystem& fade = Start();
    EXPECT_EQ(SharedUtils::GameOrientation, Shared::Orientation::Portrait);
    Engine::SceneObject* fader = fade.GetSceneObject().FindChild("Fader (Portrait)");
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(&fade.fadeAnim->GetSceneObject(), fader);
    EXPECT_FLOAT_EQ(fade.fadeAnim->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(fade.GetSceneObject().FindChild("Fader (Landscape)"), nullptr);
}

TEST_F(FadeSystemTest, SpeedComesFromTheSettings) {
    // 4 differs from the default of 1.5, so a speed setting that was ignored would show here.
    AuthorSettings(R"({"FadeSpeed": 4})");
    EXPECT_FLOAT_EQ(Start().fadeAnim->GetFloat("Speed"), 4.0f);
}

// A speed that is not above zero would never finish the fade-out, and so never change the
// scene: it is reported by value and the default speed is used.
TEST_F(FadeSystemTest, ASpeedThatCannotFadeIsReportedAndTheDefaultUsed) {
    struct Case {
        float speed;
        const char* shown;
    };
    // NaN and infinity need cases of their own: NaN makes every ordered comparison false, so a
    // test for "zero or less" would let it pass, and infinity is above zero.
    const Case cases[] = {{0.0f, "0"},
                          {-2.0f, "-2"},
                          {std::numeric_limits<float>::quiet_NaN(), "nan"},
                          {std::numeric_limits<float>::infinity(), "inf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The fade system reads the speed only as it starts, so each case needs a fresh runtime
        // and fresh shared data. Locals are destroyed in reverse order: the runtime goes first,
        // then the data directory, then the snapshot.
        SessionTest::SharedDataSnapshot snapshot;
        SessionTest::TempDataDirectory data;
        Engine::Runtime runtime;
        Content::RegisterAll(runtime);
        runtime.Scenes().Register("First", [](Engine::Runtime&) {});
        Ostrel::Settings::VrennSettings::Instance().FadeSpeed = c.speed;
        // Capturing has to begin before GameManager::Instance(), because the warning is logged
        // during that call.
        Engine::LogCapture capture;
        GameManager::Instance();
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning, std::string("FadeSpeed of ") + c.shown +
                                                               " is not a positive number; "
                                                               "using 1.5"),
                  1);
        EXPECT_FLOAT_EQ(FadeSystem::Instance()->fadeAnim->GetFloat("Speed"), 1.5f);
        FadeSystem::Instance()->LoadScene("First");
        // At the default speed the fade-out takes 1 / 1.5 = 0.667 s, so 0.767 s is enough for the
        // scene to change.
        runtime.Advance(kFadeOutSeconds + 0.1f, kFrame);
        EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "First");
    }
}

TEST_F(FadeSystemTest, ASecondFadeSystemRemovesItself) {
    FadeSystem& first = Start();
    Engine::SceneObject* copy = runtime_.CreateObject("FadeSystem copy");
    copy->AddComponent<FadeSystem>();
    // Checked before any frame runs: the duplicate must not build a fader even for the moment it
    // exists. Its object is gone after the next frame, so the copy pointer must not be used past
    // that step.
    EXPECT_EQ(copy->ChildCount(), 0u);  // no second fader
    runtime_.Step(kFrame);
    EXPECT_EQ(runtime_.Find("FadeSystem copy"), nullptr);
    EXPECT_EQ(FadeSystem::Instance(), &first);
}

TEST_F(FadeSystemTest, LoadSceneChangesOnlyOnceTheScreenIsCovered) {
    FadeSystem& fade = Start();
    fade.LoadScene("First");
    // 0.567 s into a fade-out of 0.667 s, about 85 percent of the way: mostly covered, but not yet
    // allowed to switch.
    runtime_.Advance(kFadeOutSeconds - 0.1f, kFrame);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_GT(Opacity(), 0.5f);
    EXPECT_LT(Opacity(), 1.0f);
    // Brings the total to 0.767 s, just past the point of full cover.
    runtime_.Advance(0.2f, kFrame);
    EXPECT_EQ(ActiveScene(), "First");
    EXPECT_EQ(builds_["First"], 1);
    // The request leaves nothing behind. A listener or a name that stayed would act again at the
    // end of the next fade.
    EXPECT_TRUE(fade.OnSceneLoaded.Empty());
    EXPECT_FALSE(fade.SceneName.has_value());
    // The fade-in then clears the screen on its own.
    runtime_.Advance(kFadeOutSeconds + 0.2f, kFrame);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

TEST_F(FadeSystemTest, TwoRequestsDuringOneFadeLoadTheLaterSceneOnce) {
    FadeSystem& fade = Start();
    fade.LoadScene("First");
    // 0.3 s is well inside the 0.667 s fade-out, so the second request arrives while the first is
    // still waiting for the cover.
    runtime_.Advance(0.3f, kFrame);
    fade.LoadScene("Second");
    runtime_.Advance(3.0f, kFrame);
    EXPECT_EQ(ActiveScene(), "Second");
    // The later name replaces the earlier one; the scenes are not loaded one after the other.
    EXPECT_EQ(builds_["First"], 0);
    EXPECT_EQ(builds_["Second"], 1);
    EXPECT_TRUE(fade.OnSceneLoaded.Empty());
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    // The next change works as usual.
    fade.LoadScene("Menu");
    runtime_.Advance(3.0f, kFrame);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

// The switch is carried for the authoring tools: scene changes fade in every case.
TEST_F(FadeSystemTest, ScenesFadeAlsoWithTheFadeSwitchOff) {
    AuthorSettings(R"({"FadeTransition": false})");
    FadeSystem& fade = Start();
    // Makes sure the setting really arrived as off; otherwise the test would pass without testing
    // anything.
    ASSERT_FALSE(Ostrel::Settings::VrennSettings::EnableFadeTransition());
    fade.LoadScene("First");
    runtime_.Advance(kFadeOutSeconds - 0.1f, kFrame);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_GT(Opacity(), 0.5f);
    runtime_.Advance(0.2f, kFrame);
    EXPECT_EQ(ActiveScene(), "First");
}

// The fade runs, the scene stays, the scene manager's error is the only line, and the screen
// that asked is told so it can let the player choose again.
TEST_F(FadeSystemTest, AnUnregisteredSceneFadesBackInAndIsReported) {
    FadeSystem& fade = Start();
    std::vector<std::string> failed;
    fade.OnSceneChangeFailed.Add([&](const std::string& name) { failed.push_back(name); });
    Engine::LogCapture capture;
    fade.LoadScene("Nowhere");
    runtime_.Advance(kFadeOutSeconds - 0.1f, kFrame);
    // The failure is found only when the load is tried at full cover, so nobody is told during the
    // fade-out.
    EXPECT_TRUE(failed.empty());
    runtime_.Advance(0.2f, kFrame);
    EXPECT_EQ(failed, std::vector<std::string>{"Nowhere"});
    runtime_.Advance(kFadeOutSeconds + 0.2f, kFrame);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    // Counts entries of all levels, so an extra warning from the fade system about the same
    // failure would break this.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(capture.Entries()[0].message,
              "Scene \"Nowhere\" is not registered; nothing was loaded");
    EXPECT_TRUE(fade.OnSceneLoaded.Empty());
    EXPECT_FALSE(fade.SceneName.has_value());
    // A failed request must not block the next one, and the failure listener must stay quiet when
    // a scene does load.
    fade.LoadScene("First");
    runtime_.Advance(1.0f, kFrame);
    EXPECT_EQ(ActiveScene(), "First");
    EXPECT_EQ(failed.size(), 1u);
}

TEST_F(FadeSystemTest, LoadSceneAsyncActivatesOnlyAfterTheFadeOut) {
    FadeSystem& fade = Start();
    std::shared_ptr<Engine::SceneLoadOperation> load = runtime_.Scenes().LoadAsync("Second");
    // Holds the load back at a progress of 0.9. Without this the scene would become active during
    // the second that follows, before any fade was asked for.
    load->allowActivation = false;
    runtime_.Advance(1.0f, kFrame);
    ASSERT_FLOAT_EQ(load->Progress(), 0.9f);
    // From here the fade system decides when the scene activates: it sets allowActivation at full
    // cover and lets go of the operation afterwards, which the null op below confirms.
    fade.LoadSceneAsync(load);
    runtime_.Advance(kFadeOutSeconds - 0.1f, kFrame);
    EXPECT_FALSE(load->allowActivation);
    EXPECT_EQ(ActiveScene(), "Menu");
    runtime_.Advance(0.2f, kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(ActiveScene(), "Second");
    EXPECT_EQ(fade.op, nullptr);
}

TEST_F(FadeSystemTest, LoadSceneWithoutANameOnlyFadesOutAndIn) {
    FadeSystem& fade = Start();
    fade.LoadScene(std::nullopt);
    // 0.717 s is just after full cover, so the overlay has hardly begun to clear.
    runtime_.Advance(kFadeOutSeconds + 0.05f, kFrame);
    EXPECT_GT(Opacity(), 0.9f);
    runtime_.Advance(2.0f, kFrame);
    EXPECT_EQ(ActiveScene(), "Menu");
    // Still 1 from Start: a request without a name must not reload the current scene.
    EXPECT_EQ(builds_["Menu"], 1);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

TEST_F(FadeSystemTest, ASceneValueLoadsTheSceneOfItsName) {
    runtime_.Scenes().Register("GamePlayScene", [](Engine::Runtime&) {});
    // The overload taking a Scenes value finds the scene by the enumerator's spelling, so the
    // registered name has to match it exactly.
    Start().LoadScene(Ostrel::Generic::Scenes::GamePlayScene);
    runtime_.Advance(1.0f, kFrame);
    EXPECT_EQ(ActiveScene(), "GamePlayScene");
}

TEST_F(FadeSystemTest, FadesAtItsPaceWhileTheGameIsPaused) {
    FadeSystem& fade = Start();
    // A fade on game time would need 0.667 / 0.01, about 67 s, at this scale. Passing after 0.767
    // s shows that it runs on unscaled time.
    runtime_.GetTime().timeScale = 0.01f;
    fade.LoadScene("First");
    runtime_.Advance(kFadeOutSeconds + 0.1f, kFrame);
    EXPECT_EQ(ActiveScene(), "First");
}

TEST_F(FadeSystemTest, TheFadeSystemSurvivesSceneChanges) {
    FadeSystem& fade = Start();
    fade.LoadScene("First");
    runtime_.Advance(1.0f, kFrame);
    fade.LoadScene("Second");
    runtime_.Advance(1.0f, kFrame);
    EXPECT_EQ(FadeSystem::Instance(), &fade);
    // The objects of a scene that was left are gone, while the fade system is still the same
    // instance.
    EXPECT_EQ(runtime_.Find("Menu root"), nullptr);
    EXPECT_NE(runtime_.Find("Second root"), nullptr);
}

// Without the fader resources (a runtime without content) scenes still change, at once.
TEST(FadeSystemWithoutFaderTest, ChangesTheSceneWithoutAFade) {
    SessionTest::SharedDataSnapshot snapshot;
    SessionTest::TempDataDirectory data;
    // Content::RegisterAll is left out on purpose, so no fader can be built and fadeAnim must not
    // be used in this test.
    Engine::Runtime runtime;
    runtime.Scenes().Register("First", [](Engine::Runtime&) {});
    Engine::LogCapture capture;
    GameManager::Instance();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "scenes will change without a fade"), 1);
    FadeSystem::Instance()->LoadScene("First");
    // One frame is enough here, where a fade-out at the default speed would take 40 (0.667 s at 60
    // frames a second).
    runtime.Step(kFrame);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "First");
    EXPECT_TRUE(FadeSystem::Instance()->OnSceneLoaded.Empty());
}

}  // namespace
