/*
 * Checks the automation harness at three levels: parsing command lines and scripts, running
 * scripts on a live Runtime, and running the whole game in-process. Script text becomes a list of
 * commands or a single error, and the runner carries the commands out in order until the script
 * ends, quits, fails or reaches its time limit. Exit codes, the two output streams and the
 * runtime's clock show how far a script got. The fixtures keep their streams between runs, so
 * tests search them for a message or clear them before an exact comparison.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/game/AutomationScript.h"
#include "apps/game/GameApp.h"
#include "apps/game/GameHooks.h"
#include "apps/game/GameOptions.h"
#include "apps/game/ScriptRunner.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "platform/adclock/AdKitClock.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchControls.h"
#include "tests/support/TempFolder.h"

namespace Game {
namespace {

TEST(GameOptionsTest, ReadsEveryFlag) {
    ParsedOptions parsed = ParseGameOptions(
        {"--headless", "--data-dir", "d", "--server", "http://127.0.0.1:9/", "--seconds", "2.5",
         "--frame-time", "0.02", "--scene", "Menu", "--script", "s.txt", "--ads-fill",
         "no-interstitial", "--region-service", "http://127.0.0.1:9/getconfig/pubvendors"});
    // The assertion leaves the test on a parse error, before the optional seconds value is
    // dereferenced below.
    ASSERT_EQ(parsed.error, "");
    const GameOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDirectory, std::filesystem::path("d"));
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:9/");
    EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_EQ(o.firstScene, "Menu");
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
    EXPECT_EQ(o.adsFill, Platform::IronSource::AdFill::NoInterstitial);
    EXPECT_EQ(o.regionServiceUrl, "http://127.0.0.1:9/getconfig/pubvendors");
}

TEST(GameOptionsTest, ReadsTheSeed) {
    // 4294967295 is the largest unsigned 32-bit value, so the whole range of seeds is usable. A
    // seed that was not given is an empty optional, which keeps it distinct from a seed of 0.
    EXPECT_EQ(ParseGameOptions({"--seed", "4294967295"}).options.seed, 4294967295u);
    EXPECT_FALSE(ParseGameOptions({}).options.seed.has_value());
}

TEST(GameOptionsTest, RefusesBadCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Number parsing in the standard library can accept "inf" and "nan", so a plain "is it a
    // number" test would let them through. The two bad seeds sit just outside the range: in 32
    // bits -1 would wrap to 4294967295 and 4294967296 to 0.
    const Case cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "-1"}, "--seconds needs a positive number, not \"-1\""},
        {{"--frame-time", "abc"}, "--frame-time needs a positive number, not \"abc\""},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
        {{"--ads-fill", "some"},
         "--ads-fill needs all, none, no-interstitial or no-banner, not \"some\""},
        {{"--ads-fill"}, "--ads-fill needs a value"},
        {{"--seconds", "inf"}, "--seconds needs a positive number, not \"inf\""},
        {{"--frame-time", "nan"}, "--frame-time needs a positive number, not \"nan\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "4294967296"},
         "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
    };
    for (const Case& c : cases) {
        // The whole message is compared, so a change in wording must be made here too.
        EXPECT_EQ(ParseGameOptions(c.arguments).error, c.error);
    }
}

TEST(AutomationScriptTest, ParsesCommandsAndSkipsCommentsAndBlanks) {
    ParsedScript parsed = ParseAutomationScript("s",
                                                "# start\n\nwait 1.5\nframes 3\n"
                                                "press HideLevelBrief\nkey Space tap\n"
                                                "expect-scene GamePlay\ndump state\nquit\n");
    ASSERT_EQ(parsed.error, "");
    // The size is asserted because the checks below index the list and would read past the end of
    // a shorter one.
    ASSERT_EQ(parsed.commands.size(), 7u);
    EXPECT_FLOAT_EQ(parsed.commands[0].seconds, 1.5f);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[1].frames, 3);
    EXPECT_EQ(parsed.commands[2].name, "HideLevelBrief");
    EXPECT_EQ(parsed.commands[3].name, "Space");
    EXPECT_EQ(parsed.commands[3].action, "tap");
    EXPECT_EQ(parsed.commands[4].name, "GamePlay");
    EXPECT_EQ(parsed.commands[6].kind, ScriptCommand::Kind::Quit);
}

TEST(AutomationScriptTest, ParsesPlacementSaveEditsAndWatches) {
    // Names may hold spaces, so the word "at" is what divides the object from the marker. The
    // extra space after it and the one at the end of the line are trimmed from "Primary Spawn".
    ParsedScript parsed = ParseAutomationScript("s",
                                                "place Flying Hero at  Primary Spawn \n"
                                                "save-set PlayersData [{\"isUnlocked\": true}]\n"
                                                "watch Magnet Girl\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Place);
    EXPECT_EQ(parsed.commands[0].name, "Flying Hero");
    EXPECT_EQ(parsed.commands[0].value, "Primary Spawn");
    EXPECT_EQ(parsed.commands[1].kind, ScriptCommand::Kind::SaveSet);
    EXPECT_EQ(parsed.commands[1].name, "PlayersData");
    // Everything after the member's name is kept as text, with its inner space and quotes.
    EXPECT_EQ(parsed.commands[1].value, "[{\"isUnlocked\": true}]");
    EXPECT_EQ(parsed.commands[2].kind, ScriptCommand::Kind::Watch);
    EXPECT_EQ(parsed.commands[2].name, "Magnet Girl");
}

TEST(AutomationScriptTest, ParsesHoldsOfButtonsAndPads) {
    // A pad line reads as name, X, Y and seconds, so "-0.5 1 2" is a reading of (-0.5, 1) held for
    // 2 seconds. A hold has no reading, only the seconds.
    ParsedScript parsed =
        ParseAutomationScript("s", "hold SwordAttack 0.5\npad Joystick -0.5 1 2\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Hold);
    EXPECT_EQ(parsed.commands[0].name, "SwordAttack");
    EXPECT_FLOAT_EQ(parsed.commands[0].seconds, 0.5f);
    EXPECT_EQ(parsed.commands[1].kind, ScriptCommand::Kind::Pad);
    EXPECT_EQ(parsed.commands[1].name, "Joystick");
    EXPECT_FLOAT_EQ(parsed.commands[1].x, -0.5f);
    EXPECT_FLOAT_EQ(parsed.commands[1].y, 1);
    EXPECT_FLOAT_EQ(parsed.commands[1].seconds, 2);
}

TEST(AutomationScriptTest, AnErrorNamesFileLineAndCause) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The limits are tested from several sides. 9223372036854775807 still fits a signed 64-bit
    // integer but is over the frame limit, while 99999999999999999999 does not fit at all; both
    // must give the same message as 2.5. The place cases leave out the marker, the word "at" or
    // the object in turn, and the hold and pad cases leave out the name or a number.
    const Case cases[] = {
        {"wait 1\nfly away\n", "s.txt:2: unknown command \"fly\""},
        {"wait soon\n", "s.txt:1: wait needs a number of seconds from 0 to 86400, not \"soon\""},
        {"frames 2.5\n", "s.txt:1: frames needs a whole number from 0 to 8640000, not \"2.5\""},
        // Values that did nothing or ran for ever.
        {"wait inf\n", "s.txt:1: wait needs a number of seconds from 0 to 86400, not \"inf\""},
        {"wait nan\n", "s.txt:1: wait needs a number of seconds from 0 to 86400, not \"nan\""},
        {"background inf\n", "s.txt:1: background needs a number of seconds, not \"inf\""},
        {"wait -0.5\n", "s.txt:1: wait needs a number of seconds from 0 to 86400, not \"-0.5\""},
        {"wait 1e12\n", "s.txt:1: wait needs a number of seconds from 0 to 86400, not \"1e12\""},
        {"frames 9223372036854775807\n",
         "s.txt:1: frames needs a whole number from 0 to 8640000, not \"9223372036854775807\""},
        {"frames 99999999999999999999\n",
         "s.txt:1: frames needs a whole number from 0 to 8640000, not \"99999999999999999999\""},
        {"# c\npress\n", "s.txt:2: press needs the name of a button"},
        {"key Space sideways\n", "s.txt:1: key needs a key name and down, up or tap"},
        {"dump everything\n", "s.txt:1: the only dump is \"dump state\""},
        {"expect-scene\n", "s.txt:1: expect-scene needs a scene name"},
        {"app-pause yes\n", "s.txt:1: app-pause needs on or off"},
        {"background -3\n", "s.txt:1: background needs a number of seconds, not \"-3\""},
        {"wait-network 5\n", "s.txt:1: wait-network takes nothing after it"},
        {"place Hero\n", "s.txt:1: place needs an object and a marker: place NAME at MARKER"},
        {"place Hero at\n", "s.txt:1: place needs an object and a marker: place NAME at MARKER"},
        {"place at Spawn\n", "s.txt:1: place needs an object and a marker: place NAME at MARKER"},
        {"save-set Coins\n", "s.txt:1: save-set needs a member of the save record and a value"},
        {"save-set\n", "s.txt:1: save-set needs a member of the save record and a value"},
        {"watch\n", "s.txt:1: watch needs the name of a scene object"},
        {"hold SwordAttack\n",
         "s.txt:1: hold needs a control name and a number of seconds from 0 to 86400"},
        {"hold 2\n", "s.txt:1: hold needs a control name and a number of seconds from 0 to 86400"},
        {"pad Joystick 0 1\n",
         "s.txt:1: pad needs a control name, a reading X Y and a number "
         "of seconds from 0 to 86400"},
        {"pad Joystick nan 1 2\n",
         "s.txt:1: pad needs a control name, a reading X Y and a "
         "number of seconds from 0 to 86400"},
        {"pad 0 1 2\n",
         "s.txt:1: pad needs a control name, a reading X Y and a number of "
         "seconds from 0 to 86400"},
    };
    for (const Case& c : cases) {
        ParsedScript parsed = ParseAutomationScript("s.txt", c.text);
        EXPECT_EQ(parsed.error, c.error);
        // An error yields no commands at all. In the first case "wait 1" is valid, yet it is not
        // returned, so a caller cannot run half of a broken script.
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(AutomationScriptTest, AnErrorQuotesAtMostEightyCharactersOfTheScript) {
    // Five megabytes on one line show that the length of an error does not grow with the script.
    const std::string huge(5 * 1024 * 1024, 'x');
    EXPECT_EQ(ParseAutomationScript("s.txt", huge).error,
              "s.txt:1: unknown command \"" + std::string(80, 'x') + "...\"");
    EXPECT_EQ(ParseAutomationScript("s.txt", "wait " + huge).error,
              "s.txt:1: wait needs a number of seconds from 0 to 86400, not \"" +
                  std::string(80, 'x') + "...\"");
    // The two dashes count towards the eighty characters, which leaves 78 for the rest.
    EXPECT_EQ(ParseGameOptions({"--" + huge}).error,
              "unknown option \"--" + std::string(78, 'x') + "...\"");
    // A cut never splits a character: "é" is two bytes, the 80th byte begins one.
    EXPECT_EQ(Abbreviated(std::string(79, 'a') + "\xc3\xa9zz"), std::string(79, 'a') + "...");
    // Exactly 80 bytes fit and get no dots. The text in the check above has 79 + 2 + 2 = 83 bytes;
    // cutting it at 80 would keep half of the "é", so the cut moves back to 79.
    EXPECT_EQ(Abbreviated(std::string(80, 'a')), std::string(80, 'a'));
}

// Holds a live runtime with the scene "Menu" active. Its Run method parses a script and executes
// it on that runtime with the hooks a test supplies.
class Runner : public ::testing::Test {
  protected:
    Runner() {
        runtime.Scenes().Register("Menu", [](Engine::Runtime& rt) { rt.CreateObject("m"); });
        runtime.Scenes().Load("Menu");
        // This step puts 1/60 of a second on the clock before the test body starts. Tests that
        // compare realTime have to include it.
        runtime.Step(1.0f / 60);
    }
    // Without hooks the runner has only its own abilities; passing MakeHarnessHooks() adds those
    // of the game. Calls within one test share the runtime and both streams, so a later script
    // continues where the earlier one ended.
    int Run(const std::string& script, HarnessHooks hooks = {}) {
        ParsedScript parsed = ParseAutomationScript("t.txt", script);
        // This cannot be an ASSERT, which returns without a value and does not compile in a
        // function returning int. After a parse error the command list is empty, so nothing runs.
        EXPECT_EQ(parsed.error, "");
        // Each frame lasts 0.05 seconds, so "wait 1" takes 20 frames.
        ScriptRunner runner(runtime, 0.05f, "t.txt", std::move(hooks));
        return runner.Run(parsed.commands, out, errors);
    }
    Engine::Runtime runtime;
    std::ostringstream out, errors;
};

TEST_F(Runner, WaitAndFramesAdvanceRealTime) {
    EXPECT_EQ(Run("wait 1\nframes 4\n"), ExitOk);
    // The sum is the fixture's first step, 20 frames for the wait and 4 frames of 0.05 seconds,
    // about 1.217 seconds.
    EXPECT_NEAR(runtime.GetTime().realTime, 1.0 / 60 + 1.0 + 0.2, 1e-4);
}

// Counts the app pauses and resumes it is told of.
struct PauseCounter : Engine::Component {
    // Keeps the calls in order, so a test sees the sequence as well as the number.
    std::vector<bool> calls;
    void OnAppPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(Runner, AppPauseAndBackgroundReachComponentsAndTheAdKitsClock) {
    PauseCounter* counter = runtime.CreateObject("counter")->AddComponent<PauseCounter>();
    double moved = 0;
    HarnessHooks hooks;
    // Stands in for the game's clock hook and adds up the seconds it is handed. It captures moved
    // by reference, so moved must outlive the run.
    hooks.advanceWallClock = [&](Engine::Runtime&, double seconds) { moved += seconds; };
    const double before = runtime.GetTime().realTime;
    EXPECT_EQ(Run("app-pause on\napp-pause off\nbackground 18000\n", hooks), ExitOk);
    // The first pair comes from the two app-pause lines. The second comes from background, which
    // pauses the app and resumes it by itself.
    EXPECT_EQ(counter->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_DOUBLE_EQ(moved, 18000);
    // The game's own clocks do not move: no frame ran.
    EXPECT_DOUBLE_EQ(runtime.GetTime().realTime, before);
}

TEST_F(Runner, GameHooksMoveTheAdKitsClockInTheBackground) {
    const double before = runtime.Service<Platform::AdKitClock>().Now();
    EXPECT_EQ(Run("background 3600\n", MakeHarnessHooks()), ExitOk);
    const double after = runtime.Service<Platform::AdKitClock>().Now();
    // The clock must move by the full hour, though no frame is stepped to make up that time. The
    // upper bound leaves a minute of slack for whatever else passes between the two readings.
    EXPECT_GE(after - before, 3600.0);
    EXPECT_LT(after - before, 3600.0 + 60.0);
}

TEST_F(Runner, WaitNetworkStepsAtLeastOneFrameAndReturnsWhenNothingIsInFlight) {
    const long long before = runtime.GetTime().frameCount;
    EXPECT_EQ(Run("wait-network\n"), ExitOk);
    // Exactly one frame is stepped even with nothing to wait for. The command does not return at
    // once, and it does not keep stepping either.
    EXPECT_EQ(runtime.GetTime().frameCount, before + 1);
}

TEST_F(Runner, DumpStatePrintsOneJsonLine) {
    // 0.5 has an exact binary form, so it survives the change from float to JSON number and can be
    // compared for equality below.
    runtime.GetTime().timeScale = 0.5f;
    HarnessHooks hooks;
    // The hook adds members to the runner's own state object before it is printed, so both kinds
    // appear in one line.
    hooks.addState = [](Engine::Runtime&, nlohmann::ordered_json& state) {
        state["gameManager"] = {{"GameMode", "Level"}};
    };
    EXPECT_EQ(Run("dump state\n", hooks), ExitOk);
    std::string line = out.str();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The prefix is six characters long, hence the substr(6) that leaves plain JSON.
    ASSERT_EQ(line.rfind("STATE ", 0), 0u);
    nlohmann::json state = nlohmann::json::parse(line.substr(6));
    EXPECT_EQ(state["scene"], "Menu");
    EXPECT_EQ(state["timeScale"], 0.5);
    EXPECT_NEAR(state["realTime"].get<double>(), 1.0 / 60, 1e-6);
    EXPECT_EQ(state["gameManager"]["GameMode"], "Level");
}

TEST_F(Runner, ExpectSceneMismatchExitsWithThreeAndStops) {
    EXPECT_EQ(Run("expect-scene Menu\nexpect-scene GamePlay\nwait 5\n"), ExitUnexpectedScene);
    EXPECT_NE(errors.str().find("t.txt:2: expected scene \"GamePlay\" but the active scene is "
                                "\"Menu\""),
              std::string::npos);
    EXPECT_LT(runtime.GetTime().realTime, 1.0);
}

// Hooks whose press finds no button, naming it.
HarnessHooks PressFindingNoButton() {
    HarnessHooks hooks;
    // A hook reports failure by returning false and filling in error. The runner puts the script
    // name and line in front of that text.
    hooks.press = [](Engine::Runtime&, const std::string& name, std::string& error) {
        error = "no interactable button named \"" + name + "\"";
        return false;
    };
    return hooks;
}

TEST_F(Runner, PressThatFailsNamesTheLineAndStops) {
    EXPECT_EQ(Run("wait 0.1\npress Missing\nquit\n", PressFindingNoButton()), ExitScriptError);
    EXPECT_EQ(errors.str(), "t.txt:2: no interactable button named \"Missing\"\n");
}

TEST_F(Runner, GameHooksTapAKeyForExactlyOneFrame) {
    // Records each key state it sees in Update. Down and held can both be added in the same frame.
    struct Watcher : Engine::Component {
        std::vector<std::string> seen;
        void Update() override {
            auto& input = GetRuntime().Service<Engine::Input>();
            if (input.GetKeyDown(Engine::Key::Space)) seen.push_back("down");
            if (input.GetKey(Engine::Key::Space)) seen.push_back("held");
            if (input.GetKeyUp(Engine::Key::Space)) seen.push_back("up");
        }
    };
    auto* watcher = runtime.CreateObject("w")->AddComponent<Watcher>();
    // The watcher has one update without any key before the script starts, which must record
    // nothing.
    runtime.Step(0.05f);
    EXPECT_EQ(Run("key Space tap\nframes 3\n", MakeHarnessHooks()), ExitOk);
    // "down" and "held" belong to the frame of the tap and "up" to the next. A key kept down for a
    // second frame would add another "held", and the remaining frames must add nothing.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "held", "up"}));
    // The script parses, since the parser checks only the form of a key line. Whether the key
    // exists is decided by the hook when the line runs.
    EXPECT_EQ(Run("key Warp tap\n", MakeHarnessHooks()), ExitScriptError);
    EXPECT_NE(errors.str().find("t.txt:1: there is no key named \"Warp\""), std::string::npos);
}

TEST_F(Runner, GameHooksPressAButtonThroughTheInterface) {
    auto* canvasObject = runtime.CreateObject("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* buttonObject = runtime.CreateObject("HideLevelBrief", canvasObject);
    auto* rect = buttonObject->AddComponent<Engine::InterfaceRect>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* button = buttonObject->AddComponent<Engine::Button>();
    int clicks = 0;
    // Counts clicks through the button's ordinary handler, so the press has to arrive the way the
    // game would receive it.
    button->AddClickHandler([&] { ++clicks; });
    runtime.Step(0.05f);
    EXPECT_EQ(Run("press HideLevelBrief\n", MakeHarnessHooks()), ExitOk);
    EXPECT_EQ(clicks, 1);
    // From here on a press must fail and leave the count at 1. A disabled button and a missing one
    // give different messages, so a script's author can tell them apart.
    button->SetInteractable(false);
    EXPECT_EQ(Run("press HideLevelBrief\n", MakeHarnessHooks()), ExitScriptError);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(errors.str().find("t.txt:1: Button \"HideLevelBrief\" is not interactable"),
              std::string::npos);
    EXPECT_EQ(Run("press Nothing\n", MakeHarnessHooks()), ExitScriptError);
    // The errors of the run before are still in the stream, so the message is searched for and not
    // compared whole.
    EXPECT_NE(errors.str().find("There is no active button named \"Nothing\""), std::string::npos);
}

TEST_F(Runner, GameHooksHoldTouchControlsAndDumpThem) {
    auto* canvasObject = runtime.CreateObject("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* stickObject = runtime.CreateObject("Joystick", canvasObject);
    stickObject->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {300, 300}, {300, 300});
    stickObject->AddComponent<Platform::Touch::TouchStick>();
    auto* buttonObject = runtime.CreateObject("SwordAttack", canvasObject);
    buttonObject->AddComponent<Engine::InterfaceRect>()->Place({1, 0}, {-300, 300}, {200, 200});
    buttonObject->AddComponent<Platform::Touch::TouchButton>();
    // Reads the stick and the button every frame, as game code does.
    struct Reader : Engine::Component {
        float forward = 0;
        int framesHeld = 0, clicks = 0;
        void Update() override {
            auto& controls = GetRuntime().Service<Platform::Touch::TouchControls>();
            // Adds up the reading of each frame, so the total shows both how far the stick was
            // pushed and for how long. At full travel, 20 frames give 20.
            forward += controls.GetAxis("Joystick", Platform::Touch::ControlAxis::Vertical);
            // A true result adds one, which turns the flag into a count of frames.
            framesHeld += controls.GetAction("SwordAttack", Platform::Touch::ActionEvent::Held);
            clicks += controls.GetAction("SwordAttack", Platform::Touch::ActionEvent::Click);
        }
    };
    auto* reader = runtime.CreateObject("reader")->AddComponent<Reader>();
    runtime.Step(0.05f);
    EXPECT_EQ(
        Run("pad Joystick 0 1 1\nhold SwordAttack 0.5\nframes 2\ndump state\n", MakeHarnessHooks()),
        ExitOk);
    // The finger lands before the first frame of the hold and lifts after its last: 20 frames of
    // 0.05 s at full travel, then 10 frames held.
    EXPECT_NEAR(reader->forward, 20, 1e-3);
    EXPECT_EQ(reader->framesHeld, 10);
    // The whole hold makes a single click, however many frames it lasts.
    EXPECT_EQ(reader->clicks, 1);
    const std::string dump = out.str();
    // Starting at the first brace skips the prefix of the dump line.
    const auto state = nlohmann::json::parse(dump.substr(dump.find('{')));
    EXPECT_EQ(state["controls"]["Joystick"]["kind"], "stick");
    // The stick reads 0 again because its finger was lifted when the pad command ended, well
    // before the dump.
    EXPECT_EQ(state["controls"]["Joystick"]["y"], 0);
    EXPECT_EQ(state["controls"]["SwordAttack"]["active"], true);
    // A hold has no direction to give a stick, so the hook refuses it and names the command that
    // takes one.
    EXPECT_EQ(Run("hold Joystick 1\n", MakeHarnessHooks()), ExitScriptError);
    EXPECT_NE(errors.str().find("t.txt:1: \"Joystick\" is a stick: give it a reading with pad"),
              std::string::npos);
}

TEST_F(Runner, TheTimeLimitEndsAScriptWithFour) {
    ParsedScript parsed = ParseAutomationScript("t.txt", "wait 0.5\nwait 86400\ndump state\n");
    ASSERT_EQ(parsed.error, "");
    // Builds the runner directly, because the fixture's Run has no way to set a time limit.
    ScriptRunner runner(runtime, 0.05f, "t.txt", {});
    runner.SetTimeLimit(2);
    EXPECT_EQ(runner.Run(parsed.commands, out, errors), ExitTimeLimit);
    EXPECT_EQ(errors.str(), "t.txt:2: the time limit of 2 seconds (--seconds) was reached\n");
    // The tolerance is one frame, as time moves only in whole frames and the fixture's first step
    // is on the clock too.
    EXPECT_NEAR(runtime.GetTime().realTime, 2.0, 0.05);
    EXPECT_EQ(out.str(), "") << "the script stops where the limit was reached";
}

TEST_F(Runner, AWaitOfMoreFramesThanAScriptMayStepIsRefused) {
    ParsedScript parsed = ParseAutomationScript("t.txt", "wait 86400\n");
    // At a millionth of a second per frame, 86400 seconds would take 86,400,000,000 frames, far
    // over the 8640000 a script may ask for. The parser accepts the line because it does not know
    // the frame time, so the runner has to refuse it.
    ScriptRunner runner(runtime, 1e-6f, "t.txt", {});
    EXPECT_EQ(runner.Run(parsed.commands, out, errors), ExitScriptError);
    EXPECT_NE(errors.str().find("t.txt:1: wait 86400"), std::string::npos) << errors.str();
    // The refusal comes before the stepping, so the clock has hardly moved.
    EXPECT_LT(runtime.GetTime().realTime, 1.0);
}

TEST_F(Runner, NamesInHookErrorsAreCut) {
    // The hook puts the name it receives into its message uncut, so the shortening is done on the
    // runner's side. The closing quote survives it.
    EXPECT_EQ(Run("press " + std::string(100000, 'b') + "\n", PressFindingNoButton()),
              ExitScriptError);
    EXPECT_EQ(errors.str(),
              "t.txt:1: no interactable button named \"" + std::string(80, 'b') + "...\"\n");
}

TEST_F(Runner, PlaceMovesAnObjectAndItsBodyOntoTheMarkerFromRest) {
    // The marker's pose is a world pose: under a turned, moved parent.
    Engine::SceneObject* holder = runtime.CreateObject("Spawns");
    holder->transform.SetPosition({10, 2, 0});
    holder->transform.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    Engine::SceneObject* marker = runtime.CreateObject("Spawn", holder);
    // The marker's local position (0, 0, 4) differs from its world position, since its parent is
    // moved and turned. Copying local values would put the crate in the wrong place.
    marker->transform.SetLocalPosition({0, 0, 4});
    Engine::SceneObject* crate = runtime.CreateObject("Crate");
    crate->transform.SetPosition({0, 50, 0});
    crate->AddComponent<Engine::BoxCollider>(Engine::Vector3::One());
    auto* body = crate->AddComponent<Engine::PhysicsBody>();
    // One second of falling in steps of 0.05 gives the body a speed that placing has to remove.
    runtime.Advance(1.0f, 0.05f);
    ASSERT_LT(body->Velocity().y, -5.0f) << "falling fast before it is placed";

    // No hooks are passed: the runner places objects by itself.
    EXPECT_EQ(Run("place Crate at Spawn\n"), ExitOk) << errors.str();
    EXPECT_NEAR(
        Engine::Vector3::Distance(crate->transform.Position(), marker->transform.Position()), 0,
        1e-4f);
    EXPECT_NEAR(
        Engine::Quaternion::Angle(crate->transform.Rotation(), marker->transform.Rotation()), 0,
        0.1f);
    // At the old speed of more than 5 units per second, this one step would move the crate over
    // 0.25 units, well outside the 0.05 allowed below.
    runtime.Step(0.05f);
    // One step of falling from rest, not from the speed it had.
    EXPECT_NEAR(crate->transform.Position().y, marker->transform.Position().y, 0.05f);
    EXPECT_GT(body->Velocity().y, -1.0f);
}

TEST_F(Runner, PlaceFindsTheActiveMarkerOfAName) {
    // The inactive marker is created first and has the same name, so a lookup that took the first
    // match would put the hero at -5 and not at 5.
    Engine::SceneObject* off = runtime.CreateObject("Spawn");
    off->transform.SetPosition({-5, 0, 0});
    off->SetActive(false);
    runtime.CreateObject("Spawn")->transform.SetPosition({5, 0, 0});
    // A hero switched off is still placed.
    Engine::SceneObject* hero = runtime.CreateObject("Flying Hero");
    hero->SetActive(false);
    EXPECT_EQ(Run("place Flying Hero at Spawn\n"), ExitOk) << errors.str();
    EXPECT_FLOAT_EQ(hero->transform.Position().x, 5);
}

TEST_F(Runner, PlaceOfAnUnknownObjectOrMarkerIsAScriptError) {
    runtime.CreateObject("Spawn");
    struct Case {
        const char* script;
        const char* error;
    };
    // In each case only one of the two names is missing: "Spawn" is created above, and "m" is the
    // object made by the fixture's Menu scene.
    const Case cases[] = {
        {"place Nobody at Spawn\n", "t.txt:1: place: there is no scene object named \"Nobody\"\n"},
        {"place m at Nowhere\n", "t.txt:1: place: there is no marker named \"Nowhere\"\n"},
    };
    for (const Case& c : cases) {
        // The stream keeps text from earlier runs, and the comparison below is exact.
        errors.str("");
        // The added quit would end the run with ExitOk if the failed place did not stop the
        // script.
        EXPECT_EQ(Run(std::string(c.script) + "quit\n"), ExitScriptError) << c.script;
        EXPECT_EQ(errors.str(), c.error);
    }
    errors.str("");
    EXPECT_EQ(Run("place m at " + std::string(1000, 'z') + "\n"), ExitScriptError);
    EXPECT_EQ(errors.str(),
              "t.txt:1: place: there is no marker named \"" + std::string(80, 'z') + "...\"\n");
}

// The "objects" member of the one dump the script printed.
nlohmann::json DumpedObjects(const std::string& output) {
    // Requires the prefix at the very start, so a caller that ran an earlier script must clear the
    // stream first.
    EXPECT_EQ(output.rfind("STATE ", 0), 0u) << output;
    // The last argument turns exceptions off. Malformed text gives a discarded value instead,
    // which is not an object.
    nlohmann::json state = nlohmann::json::parse(output.substr(6), nullptr, false);
    // A failed parse and a state without "objects" both give null, so a test can check for null
    // without handling either case.
    return state.is_object() ? state.value("objects", nlohmann::json()) : nlohmann::json();
}

TEST_F(Runner, WatchedObjectsAreDescribedInEveryLaterDump) {
    EXPECT_EQ(Run("dump state\n"), ExitOk);
    EXPECT_TRUE(DumpedObjects(out.str()).is_null()) << "nothing watched, no objects";

    auto controller = std::make_shared<Engine::AnimatorController>();
    // The state needs no animation, as the dump reports only its name.
    controller->AddLayer("Base").AddState("Idle", nullptr);
    Engine::SceneObject* hero = runtime.CreateObject("Magnet Girl");
    hero->transform.SetPosition({1, 2, 3});
    // The animator sits on a child of the watched object, and its state must still be reported
    // under the parent's name.
    runtime.CreateObject("Model", hero)->AddComponent<Engine::Animator>(controller);
    Engine::SceneObject* crate = runtime.CreateObject("Crate");
    crate->SetActive(false);
    runtime.Step(0.05f);

    out.str("");
    // "Later" names an object that does not exist, which is no error and gives null in the dump.
    // "Crate" is watched twice and still appears once.
    EXPECT_EQ(Run("watch Magnet Girl\nwatch Crate\nwatch Later\nwatch Crate\ndump state\n"),
              ExitOk);
    // Nested lists of name and value pairs become JSON objects, while three bare numbers become an
    // array. Whole numbers compare equal to the dumped floating-point ones. The crate has no
    // animator, hence its null state.
    const nlohmann::json expected = {
        {"Magnet Girl", {{"position", {1, 2, 3}}, {"active", true}, {"animatorState", "Idle"}}},
        {"Crate", {{"position", {0, 0, 0}}, {"active", false}, {"animatorState", nullptr}}},
        {"Later", nullptr},
    };
    EXPECT_EQ(DumpedObjects(out.str()), expected);
}

TEST_F(Runner, SaveSetGoesThroughTheGameAndReportsItsFailure) {
    // Without a hook for it the command fails with the runner's own message. With the game's hooks
    // the text changes, which shows that the request reached the game.
    EXPECT_EQ(Run("save-set Coins 5\n"), ExitScriptError);
    EXPECT_EQ(errors.str(), "t.txt:1: save-set: this build has no save record\n");
    errors.str("");
    // The game's own hook: no session has loaded a record in this runtime.
    EXPECT_EQ(Run("save-set Coins 5\n", MakeHarnessHooks()), ExitScriptError);
    EXPECT_EQ(errors.str(), "t.txt:1: save-set: no save record is loaded yet\n");
}

TEST_F(Runner, QuitStopsTheScript) {
    EXPECT_EQ(Run("quit\nwait 10\n"), ExitOk);
    // Had the wait after quit been run, the clock would be past 10 seconds.
    EXPECT_LT(runtime.GetTime().realTime, 1.0);
}

TEST(RunGameTest, UnknownFirstSceneIsAnError) {
    GameOptions options;
    options.headless = true;
    options.firstScene = "Nowhere";
    TestSupport::TempFolder data("harness-test");
    options.dataDirectory = data.Path();
    std::ostringstream out, errors;
    // No scenes are registered by the test, and the unknown name comes back as an exit code and
    // not as an exception.
    EXPECT_EQ(RunGame(options, out, errors), ExitScriptError);
}

// Runs the game in-process on a scene of its own with the given script and options.
class RunGameScript : public ::testing::Test {
  protected:
    // The member dir is initialised before this body runs, so the path is ready. Run needs the
    // folder to exist, as opening an output file does not create it.
    RunGameScript() { std::filesystem::create_directories(dir); }
    ~RunGameScript() override { std::filesystem::remove_all(dir); }
    // The options are a copy, so a caller can pass the same object again. Headless mode, first
    // scene, script and data folder are overwritten here; other fields, such as seconds, are used
    // as given.
    int Run(const std::string& script, GameOptions options = {}) {
        std::ofstream(dir / "s.txt") << script;
        options.headless = true;
        options.firstScene = "Arena";
        options.script = dir / "s.txt";
        options.dataDirectory = dir;
        return RunGame(options, out, errors, [](Engine::Runtime& rt) {
            rt.Scenes().Register("Arena", [](Engine::Runtime& r) { r.CreateObject("floor"); });
        });
    }
    // The process id keeps test processes that run side by side out of each other's folder, which
    // the destructor deletes with all its contents.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("superhero-run-game-" + std::to_string(::getpid()));
    std::ostringstream out, errors;
};

TEST_F(RunGameScript, TheFirstLineSeesTheFirstSceneActive) {
    EXPECT_EQ(Run("expect-scene Arena\ndump state\n"), ExitOk) << errors.str();
    EXPECT_NE(out.str().find("\"scene\":\"Arena\""), std::string::npos);
}

TEST_F(RunGameScript, SecondsBoundTheScript) {
    GameOptions options;
    options.seconds = 1.5f;
    EXPECT_EQ(Run("wait 1\nwait 1\nquit\n", options), ExitTimeLimit);
    EXPECT_NE(errors.str().find("s.txt:2: the time limit of 1.5 seconds (--seconds) was reached"),
              std::string::npos)
        << errors.str();
    // The limit is only an upper bound: a script that quits after 1 second still gives ExitOk.
    options.seconds = 5;
    EXPECT_EQ(Run("wait 1\nquit\n", options), ExitOk) << "a script that ends in time";
}

TEST_F(RunGameScript, ScriptsThatAreNoFileOrTooLargeAreRefused) {
    // Opening a pipe for reading normally blocks until something writes to it. Its type has to be
    // checked before it is opened, or the game would hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Creates the empty file that resize_file needs, since that call cannot make one.
    std::ofstream(dir / "large");
    // Sparse: the size counts, not the bytes written.
    std::filesystem::resize_file(dir / "large", 64 * 1024 * 1024 + 1);
    struct Case {
        const char* file;
        const char* error;
    };
    const Case cases[] = {
        {"fifo", "cannot read the script: it is not a regular file"},
        {"large", "cannot read the script: the file is larger than the limit of 64 MB"},
        {"missing", "cannot read the script: there is no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameOptions options;
        options.script = dir / c.file;
        errors.str("");
        // Calls RunGame directly because the fixture's Run would replace the script path with its
        // own file.
        EXPECT_EQ(RunGame(options, out, errors), ExitScriptError);
        // The exact comparison shows that the message starts with the full path and that nothing
        // else is written.
        EXPECT_EQ(errors.str(), (dir / c.file).string() + ": " + c.error + "\n");
    }
}

TEST(RunGameTest, RunsTheScriptInTheFirstScene) {
    TestSupport::TempFolder folder("harness-test");
    const std::filesystem::path& dir = folder.Path();
    // The stream is a temporary and closes at the end of the statement, so RunGame finds the
    // complete script.
    std::ofstream(dir / "s.txt") << "wait 0.5\nexpect-scene Arena\ndump state\n";
    GameOptions options;
    options.headless = true;
    options.firstScene = "Arena";
    options.script = dir / "s.txt";
    options.dataDirectory = dir;
    std::ostringstream out, errors;
    // The callback registers the scene that firstScene names.
    int code = RunGame(options, out, errors, [](Engine::Runtime& rt) {
        rt.Scenes().Register("Arena", [](Engine::Runtime& r) { r.CreateObject("floor"); });
    });
    // On failure the game's own errors are printed, as the exit code alone would not tell which
    // line went wrong.
    EXPECT_EQ(code, ExitOk) << errors.str();
    EXPECT_NE(out.str().find("\"scene\":\"Arena\""), std::string::npos);
}

}  // namespace
}  // namespace Game
