// Files::DataDirectory: where the game keeps what must outlive the process.
#include <cstdlib>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "superhero";

struct DataDirectoryState {
    fs::path path;
    bool chosen = false;
    // Created (or its creation tried and logged) once per chosen folder, not on every use.
    bool attempted = false;
};

DataDirectoryState& State() {
    static DataDirectoryState state;
    return state;
}

}  // namespace

// The XDG base directory rule: XDG_DATA_HOME only counts when it is absolute.
fs::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kGameFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / kGameFolder;
    Log::Warning("Files: neither XDG_DATA_HOME nor HOME is set; keeping data in ./superhero");
    std::error_code error;
    fs::path absolute = fs::absolute(kGameFolder, error);
    return error ? fs::path(kGameFolder) : absolute;
}

const fs::path& DataDirectory() {
    DataDirectoryState& state = State();
    if (!state.chosen) {
        state.path = DefaultDataDirectory();
        state.chosen = true;
    }
    if (!state.attempted) {
        state.attempted = true;
        CreateDirectories(state.path);
    }
    return state.path;
}

void SetDataDirectory(fs::path path) {
    DataDirectoryState& state = State();
    // Absolute, so that a later change of the working folder cannot move the saves.
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    state.path = error ? std::move(path) : std::move(absolute);
    state.chosen = true;
    state.attempted = false;
}

}  // namespace Engine::Files
