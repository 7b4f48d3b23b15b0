#pragma once
// Runs an automation script against a runtime, stepping frames of a fixed real duration.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/game/AutomationScript.h"

namespace Engine {
class Runtime;
}

namespace Game {

// What the harness needs from the game's subsystems; each returns false with an error text
// when the command cannot be carried out.
struct HarnessHooks {
    std::function<bool(Engine::Runtime&, const std::string& button, std::string& error)> press;
    // Presses a button of the open alert dialog by its label.
    std::function<bool(Engine::Runtime&, const std::string& label, std::string& error)> pressDialog;
    // `action` is "down", "up" or "tap" (down for exactly one frame).
    std::function<bool(Engine::Runtime&, const std::string& key, const std::string& action,
                       std::string& error)>
        key;
    // Holds a named touch control down (a stick or pad at the reading `axes`) until release.
    std::function<bool(Engine::Runtime&, const std::string& control,
                       std::optional<std::pair<float, float>> axes, std::string& error)>
        hold;
    std::function<void(Engine::Runtime&)> release;
    // Adds the game's own members ("gameManager", "save", "level") to a state dump; members keep
    // the order they are added in, so the save record reads as in its file.
    std::function<void(Engine::Runtime&, nlohmann::ordered_json& state)> addState;
    // Moves the wall clock the ad kits read forward by `seconds`.
    std::function<void(Engine::Runtime&, double seconds)> advanceWallClock;
    // Writes a PNG of the last drawn frame.
    std::function<bool(Engine::Runtime&, const std::string& file, std::string& error)> screenshot;
    // Sets a member of the save record from JSON text and saves the record.
    std::function<bool(Engine::Runtime&, const std::string& member, const std::string& value,
                       std::string& error)>
        saveSet;
};

// Exit codes of the game, shared with the command line.
enum ExitCode {
    ExitOk = 0,
    ExitNoDisplay = 1,
    ExitScriptError = 2,
    ExitUnexpectedScene = 3,
    ExitTimeLimit = 4
};

class ScriptRunner {
  public:
    ScriptRunner(Engine::Runtime& runtime, float frameTime, std::string fileName,
                 HarnessHooks hooks);

    // Runs every command in order; stops early at `quit`, an error (code 2, with
    // "FILE:LINE: cause" on `errors`), a scene mismatch (code 3) or the time limit (code 4).
    int Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& errors);
    bool QuitRequested() const { return quit_; }

    // The script may advance the game's real time up to `seconds` (the --seconds flag); a
    // wait or frames command that would go further stops there with ExitTimeLimit.
    void SetTimeLimit(float seconds) { timeLimit_ = seconds; }

  private:
    int RunOne(const ScriptCommand& command, std::ostream& out, std::string& error);
    int Advance(long long frames, std::string& error);
    int Wait(float seconds, std::string& error);
    int WaitForNetwork(std::string& error);
    // One frame, unless it would end past the time limit (ExitTimeLimit, with the error).
    int StepFrame(std::string& error);
    int TakeScreenshot(const std::string& file, std::string& error);
    int Place(const ScriptCommand& command, std::string& error);
    int SaveSet(const ScriptCommand& command, std::string& error);
    void Watch(const std::string& name);
    void DumpState(std::ostream& out);
    int Hold(const ScriptCommand& command, std::string& error);

    Engine::Runtime& runtime_;
    float frameTime_;
    std::string fileName_;
    HarnessHooks hooks_;
    std::optional<float> timeLimit_;
    // Names of `watch`, in the order first given.
    std::vector<std::string> watched_;
    bool quit_ = false;
};

// The state every dump carries: the active scene, the time scale and the clocks.
nlohmann::ordered_json RuntimeState(Engine::Runtime& runtime);

}  // namespace Game
