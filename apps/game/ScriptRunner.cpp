/*
 * Carries out a parsed automation script one command at a time. Run hands each command to RunOne,
 * which acts on the runtime directly or through a hook and returns an exit code; the first code
 * other than ExitOk ends the script. Frames that commands step all go through StepFrame, where the
 * time limit is kept. The watched names and the quit flag last from one command to the next.
 */
#include "apps/game/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <thread>

#include "apps/game/HarnessObjects.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"

namespace Game {
namespace {

// Error texts of the hooks quote the script's name whole; a name of megabytes is shown cut.
std::string AbbreviateEchoes(std::string message, const std::string& token) {
    const std::string shown = Abbreviated(token);
    // A short name comes back from Abbreviated unchanged, and then there is nothing to replace.
    if (shown == token) return message;
    // The search goes on behind the short form just put in, so the inserted text is not searched
    // again.
    for (size_t at = message.find(token); at != std::string::npos;
         at = message.find(token, at + shown.size()))
        message.replace(at, token.size(), shown);
    return message;
}

}  // namespace

// The runtime is held by reference and must outlive the runner. The frame time must be above zero,
// because Wait divides by it.
ScriptRunner::ScriptRunner(Engine::Runtime& runtime, float frameTime, std::string fileName,
                           HarnessHooks hooks)
    : runtime_(runtime),
      frameTime_(frameTime),
      fileName_(std::move(fileName)),
      hooks_(std::move(hooks)) {}

// Returns ExitOk both at the end of the script and after a quit. A failure writes one line such as
// "run.txt:12: cause", with long names and values cut, and the commands after it do not run.
int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out,
                      std::ostream& errors) {
    for (const ScriptCommand& command : commands) {
        std::string error;
        int code = RunOne(command, out, error);
        if (code != ExitOk) {
            errors << fileName_ << ":" << command.line << ": "
                   << AbbreviateEchoes(AbbreviateEchoes(error, command.name), command.value)
                   << "\n";
            return code;
        }
        // Tested after each command, so a quit that the game itself asks for during a wait also
        // ends the script as a success.
        if (quit_ || runtime_.QuitRequested()) break;
    }
    return ExitOk;
}

// Hooks may be unset, and calling an empty std::function throws, so each is tested first. A
// missing hook is a script error where the command is nothing without it; addState and
// advanceWallClock are simply skipped.
int ScriptRunner::RunOne(const ScriptCommand& command, std::ostream& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait:
            return Wait(command.seconds, error);
        case Kind::Frames:
            return Advance(command.frames, error);
        case Kind::Press:
            if (!hooks_.press) {
                error = "press: this build has no interface to press buttons in";
                return ExitScriptError;
            }
            return hooks_.press(runtime_, command.name, error) ? ExitOk : ExitScriptError;
        case Kind::PressDialog:
            if (!hooks_.pressDialog) {
                error = "press-dialog: this build has no native dialogs";
                return ExitScriptError;
            }
            return hooks_.pressDialog(runtime_, command.name, error) ? ExitOk : ExitScriptError;
        case Kind::Key:
            if (!hooks_.key) {
                error = "key: this build has no input to send keys to";
                return ExitScriptError;
            }
            return hooks_.key(runtime_, command.name, command.action, error) ? ExitOk
                                                                             : ExitScriptError;
        case Kind::ExpectScene:
            if (runtime_.Scenes().ActiveSceneName() != command.name) {
                error = "expected scene \"" + command.name + "\" but the active scene is \"" +
                        runtime_.Scenes().ActiveSceneName() + "\"";
                return ExitUnexpectedScene;
            }
            return ExitOk;
        case Kind::DumpState:
            DumpState(out);
            return ExitOk;
        case Kind::AppPause:
            runtime_.SetAppPaused(command.paused);
            return ExitOk;
        case Kind::Background:
            // The clock moves between the pause and the resume, so the jump falls in the time the
            // app is away. No frame is stepped here; the game sees the result in the frames of
            // later commands.
            runtime_.SetAppPaused(true);
            if (hooks_.advanceWallClock) hooks_.advanceWallClock(runtime_, command.seconds);
            runtime_.SetAppPaused(false);
            return ExitOk;
        case Kind::WaitNetwork:
            return WaitForNetwork(error);
        case Kind::Quit:
            quit_ = true;
            return ExitOk;
        case Kind::Screenshot:
            return TakeScreenshot(command.name, error);
        case Kind::Place:
            return Place(command, error);
        case Kind::SaveSet:
            return SaveSet(command, error);
        case Kind::Watch:
            Watch(command.name);
            return ExitOk;
        // Both kinds share one method, which tells them apart again by the command's kind.
        case Kind::Hold:
        case Kind::Pad:
            return Hold(command, error);
    }
    return ExitOk;
}

// Builds the dump in a fixed order: the runtime's members, then those of the hook, then the
// watched objects if there are any.
void ScriptRunner::DumpState(std::ostream& out) {
    nlohmann::ordered_json state = RuntimeState(runtime_);
    if (hooks_.addState) hooks_.addState(runtime_, state);
    if (!watched_.empty()) state["objects"] = DescribeObjects(runtime_, watched_);
    // The indent of -1 keeps the dump on one line behind its "STATE " mark, so a reader can take
    // the output line by line. Bytes that are not valid UTF-8 are replaced, where the default
    // handler would throw. std::endl flushes, so the line is out before the next command runs.
    out << "STATE " << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
        << std::endl;
}

// The command's name is the object and its value the marker. No frame is stepped, so a script that
// wants to see the physics follow must wait afterwards.
int ScriptRunner::Place(const ScriptCommand& command, std::string& error) {
    if (!PlaceOnMarker(runtime_, command.name, command.value, error)) {
        error = "place: " + error;
        return ExitScriptError;
    }
    return ExitOk;
}

int ScriptRunner::SaveSet(const ScriptCommand& command, std::string& error) {
    if (!hooks_.saveSet) {
        error = "save-set: this build has no save record";
        return ExitScriptError;
    }
    if (!hooks_.saveSet(runtime_, command.name, command.value, error)) {
        error = "save-set: " + error;
        return ExitScriptError;
    }
    return ExitOk;
}

// The name is not checked against the scene, so an object may be watched before it exists. Repeats
// are dropped, which keeps the order of the first mention.
void ScriptRunner::Watch(const std::string& name) {
    if (std::find(watched_.begin(), watched_.end(), name) == watched_.end())
        watched_.push_back(name);
}

int ScriptRunner::TakeScreenshot(const std::string& file, std::string& error) {
    if (!hooks_.screenshot) {
        error = "screenshot: this build has no renderer";
        return ExitScriptError;
    }
    if (!hooks_.screenshot(runtime_, file, error)) {
        error = "screenshot: " + error;
        return ExitScriptError;
    }
    return ExitOk;
}

int ScriptRunner::Hold(const ScriptCommand& command, std::string& error) {
    // Both hooks are required before anything is pressed, since a hold that cannot be released
    // would stay down.
    if (!hooks_.hold || !hooks_.release) {
        error = "hold: this build has no touch controls";
        return ExitScriptError;
    }
    // Only a pad command passes a reading; for a plain hold the hook gets no axes.
    std::optional<std::pair<float, float>> axes;
    if (command.kind == ScriptCommand::Kind::Pad) axes = std::pair{command.x, command.y};
    // A failed hold returns without a release, so the hook must leave nothing pressed when it
    // returns false.
    if (!hooks_.hold(runtime_, command.name, axes, error)) return ExitScriptError;
    const int code = Wait(command.seconds, error);
    // Lifted whatever happened, so no finger stays on the control after the script stops.
    hooks_.release(runtime_);
    return code;
}

int ScriptRunner::Wait(float seconds, std::string& error) {
    // A short frame time turns a long wait into more frames than any script may step.
    const double frames = std::round(static_cast<double>(seconds) / frameTime_);
    // Written as a negated <= so that NaN fails too. It also has to come before the cast below,
    // which is undefined for a value that long long cannot hold.
    if (!(frames <= static_cast<double>(kMaxFrames))) {
        error = "wait " + Abbreviated(std::to_string(seconds)) + " is more than " +
                std::to_string(kMaxFrames) + " frames at this frame time";
        return ExitScriptError;
    }
    return Advance(static_cast<long long>(frames), error);
}

// A count of zero steps nothing. A quit request ends the loop with ExitOk, and Run then stops the
// script.
int ScriptRunner::Advance(long long frames, std::string& error) {
    for (long long i = 0; i < frames && !runtime_.QuitRequested(); ++i) {
        if (const int code = StepFrame(error); code != ExitOk) return code;
    }
    return ExitOk;
}

// Half a frame of slack absorbs rounding in the clock. With a limit of 1 s, frames of 1/60 s and a
// clock starting at 0, the 60th frame starts at 59/60 s, since 59.5/60 is below 1; at about 1 s no
// further frame starts.
int ScriptRunner::StepFrame(std::string& error) {
    // The same test as the run after the script: a frame that would end past the limit is
    // not started.
    if (timeLimit_ && runtime_.GetTime().realTime + frameTime_ * 0.5 >= *timeLimit_) {
        std::ostringstream text;
        text << "the time limit of " << *timeLimit_ << " seconds (--seconds) was reached";
        error = text.str();
        return ExitTimeLimit;
    }
    runtime_.Step(frameTime_);
    return ExitOk;
}

// Steps frames until no request is active. Running out of the 30 s only logs a warning and lets
// the script go on, but the script's own time limit still ends it through StepFrame.
int ScriptRunner::WaitForNetwork(std::string& error) {
    // Frames run as fast as they can; a real server's replies need wall-clock time.
    constexpr auto kLimit = std::chrono::seconds(30);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    Engine::HttpClient& http = runtime_.Service<Engine::HttpClient>();
    // At least one frame, so requests the last command led to (a scene that loads at the
    // frame's end and sends them as it wakes) are on their way first.
    if (const int code = StepFrame(error); code != ExitOk) return code;
    while (http.ActiveCount() > 0 && !runtime_.QuitRequested()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            Engine::Log::Warning("wait-network: requests still in flight after 30 s; going on");
            return ExitOk;
        }
        if (const int code = StepFrame(error); code != ExitOk) return code;
        // Gives replies real time to arrive. Game time can still run far ahead of the wall clock:
        // 30 s of 1 ms sleeps allow up to about 30,000 frames, which at 1/60 s is 500 s of game
        // time, and it counts towards the time limit.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ExitOk;
}

// The ordered JSON type keeps the members in the order written here, so they open each dump.
nlohmann::ordered_json RuntimeState(Engine::Runtime& runtime) {
    const Engine::Time& time = runtime.GetTime();
    return {
        {"scene", runtime.Scenes().ActiveSceneName()},
        {"timeScale", time.timeScale},
        {"realTime", time.realTime},
        {"gameTime", time.time},
        {"frame", time.frameCount},
    };
}

}  // namespace Game
