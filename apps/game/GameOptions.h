#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/game/DisplayOptions.h"
#include "platform/ironsource/SubstituteSettings.h"

namespace Game {

struct GameOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::string> serverUrl;
    // The ad service's region check; without it, the product server's own endpoint.
    std::optional<std::string> regionServiceUrl;
    std::optional<float> seconds;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::string> firstScene;
    std::optional<std::filesystem::path> script;
    // What the substitute ad network fills, over its settings asset (black-box no-fill runs).
    std::optional<Platform::IronSource::AdFill> adsFill;
    // Seeds every random draw, so that a run can be repeated; a new one each run when absent.
    std::optional<uint32_t> seed;
    DisplayOptions display;
};

struct ParsedOptions {
    GameOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseGameOptions(const std::vector<std::string>& arguments);
std::string GameUsage();

}  // namespace Game
