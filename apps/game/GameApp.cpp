#include "apps/game/GameApp.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "apps/game/GameDisplay.h"
#include "apps/game/GameHooks.h"
#include "apps/game/ScriptRunner.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/touch/TouchControls.h"
#include "src/monetisation/mediation/Plexa.h"

namespace Game {
namespace {

// How long a run without a window, with neither a script nor --seconds, lasts.
constexpr float kDefaultHeadlessSeconds = 10.0f;
// The first scene of the game; until it is registered, the first scene content registers.
constexpr const char* kFirstScene = "SplashScreen";
// Scripts are written by hand or by tools; a larger file is a mistake, not a script.
constexpr size_t kMaxScriptBytes = 64 * Engine::Files::kMegabyte;

std::string ChooseFirstScene(const GameOptions& options, Engine::Runtime& runtime) {
    if (options.firstScene) return *options.firstScene;
    if (runtime.Scenes().Has(kFirstScene)) return kFirstScene;
    const auto& names = runtime.Scenes().Names();
    return names.empty() ? std::string() : names.front();
}

bool LoadScript(const GameOptions& options, std::vector<ScriptCommand>& commands,
                std::ostream& errors) {
    if (!options.script) return true;
    const Engine::Files::ReadResult file = Engine::Files::Read(*options.script, kMaxScriptBytes);
    if (file.status != Engine::Files::ReadStatus::Read) {
        const bool missing = file.status == Engine::Files::ReadStatus::Missing;
        errors << options.script->string()
               << ": cannot read the script: " << (missing ? "there is no such file" : file.reason)
               << "\n";
        return false;
    }
    ParsedScript parsed = ParseAutomationScript(options.script->string(), file.content);
    if (!parsed.error.empty()) {
        errors << parsed.error << "\n";
        return false;
    }
    commands = std::move(parsed.commands);
    return true;
}

// A player's session: frames as long as they really take (vsync paces them), until the
// window closes or the game quits.
void RunUntilClosed(Engine::Runtime& runtime) {
    using Clock = std::chrono::steady_clock;
    // A frame longer than this (a debugger stop, a dragged window) counts as this long.
    constexpr float kLongestFrame = 0.1f;
    Clock::time_point last = Clock::now();
    while (!runtime.QuitRequested()) {
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        runtime.Step(std::min(elapsed, kLongestFrame));
    }
}

// The splash screen starts the mediation core. A run opened on a later scene against a product
// server starts it here instead, so that scene's ads can be checked from outside; without a
// server there is nothing for the core to start against.
void StartAdsWithoutSplash(const GameOptions& options, const std::string& firstScene) {
    if (firstScene == kFirstScene || !options.serverUrl) return;
    ZelvoInteractive::Plexa::Plexa* core = ZelvoInteractive::Plexa::Plexa::Instance();
    if (core && !core->IsStarted()) core->Initialize();
}

}  // namespace

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& errors,
            const std::function<void(Engine::Runtime&)>& addContent) {
    if (options.help) {
        out << GameUsage();
        return ExitOk;
    }
    if (options.version) {
        const Engine::ProductInfo product = GameProduct();
        out << "superhero " << product.version << " (build " << product.buildNumber << ")\n";
        return ExitOk;
    }
    std::vector<ScriptCommand> commands;
    if (!LoadScript(options, commands, errors)) return ExitScriptError;

    if (options.dataDirectory) {
        // A chosen data folder keeps the run's cache beside it, not in the user's own.
        Engine::Files::SetDataDirectory(*options.dataDirectory);
        Engine::Files::SetCacheDirectory(*options.dataDirectory / "cache");
    }

    Engine::Runtime runtime;
    ConfigureGame(runtime, options);
    if (const int code = StartDisplay(runtime, options, errors); code != ExitOk) return code;
    Content::RegisterAll(runtime);
    // The authored key bindings are content; the player's own file sits in the data directory.
    runtime.Service<Platform::Touch::TouchControls>().LoadBindings();
    if (addContent) addContent(runtime);
    std::string firstScene = ChooseFirstScene(options, runtime);
    if (firstScene.empty()) {
        errors << "no scene is registered; nothing to run\n";
        return ExitScriptError;
    }
    // Built at once, so that the script's first command already sees it active.
    if (!runtime.Scenes().LoadNow(firstScene)) return ExitScriptError;
    Engine::Log::Info("Starting in scene \"" + firstScene + "\"");
    StartAdsWithoutSplash(options, firstScene);

    ScriptRunner runner(runtime, options.frameTime,
                        options.script ? options.script->string() : std::string(),
                        MakeHarnessHooks());
    if (options.seconds) runner.SetTimeLimit(*options.seconds);
    int code = runner.Run(commands, out, errors);
    if (code != ExitOk || runner.QuitRequested()) return code;

    if (HasWindow(options) && !options.seconds && !options.script) {
        RunUntilClosed(runtime);
        return ExitOk;
    }
    float length = options.seconds.value_or(options.script ? 0.0f : kDefaultHeadlessSeconds);
    while (runtime.GetTime().realTime + options.frameTime * 0.5 < length &&
           !runtime.QuitRequested()) {
        runtime.Step(options.frameTime);
    }
    return ExitOk;
}

}  // namespace Game
