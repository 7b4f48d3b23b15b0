// Files::DataDirectory and Files::CacheDirectory: where the game keeps what must outlive the
// process, and what it can make again but would rather not (baked data).
#include <cstdlib>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "superhero";

struct ChosenFolder {
    fs::path path;
    bool chosen = false;
    // Created (or its creation tried and logged) once per chosen folder, not on every use.
    bool attempted = false;
};

ChosenFolder& DataState() {
    static ChosenFolder state;
    return state;
}

ChosenFolder& CacheState() {
    static ChosenFolder state;
    return state;
}

// The XDG base directory rule: the variable only counts when it is absolute; else the folder
// under HOME; else the working folder, with a warning.
fs::path XdgFolder(const char* variable, const fs::path& underHome, const char* what) {
    if (const char* xdg = std::getenv(variable); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kGameFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / underHome / kGameFolder;
    Log::Warning(std::string("Files: neither ") + variable + " nor HOME is set; keeping " + what +
                 " in ./superhero");
    std::error_code error;
    fs::path absolute = fs::absolute(kGameFolder, error);
    return error ? fs::path(kGameFolder) : absolute;
}

const fs::path& Use(ChosenFolder& state, fs::path (*fallback)()) {
    if (!state.chosen) {
        state.path = fallback();
        state.chosen = true;
    }
    if (!state.attempted) {
        state.attempted = true;
        CreateDirectories(state.path);
    }
    return state.path;
}

void Choose(ChosenFolder& state, fs::path path) {
    // Absolute, so that a later change of the working folder cannot move the files.
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    state.path = error ? std::move(path) : std::move(absolute);
    state.chosen = true;
    state.attempted = false;
}

}  // namespace

fs::path DefaultDataDirectory() {
    return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", "data");
}

const fs::path& DataDirectory() {
    return Use(DataState(), DefaultDataDirectory);
}

void SetDataDirectory(fs::path path) {
    Choose(DataState(), std::move(path));
}

fs::path DefaultCacheDirectory() {
    return XdgFolder("XDG_CACHE_HOME", ".cache", "the cache");
}

const fs::path& CacheDirectory() {
    return Use(CacheState(), DefaultCacheDirectory);
}

void SetCacheDirectory(fs::path path) {
    Choose(CacheState(), std::move(path));
}

}  // namespace Engine::Files
