// Files::ApplicationDirectory: where the game's own shipped files lie.
#include <system_error>

#include "engine/io/Files.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

// The static is created on first use, so it exists whenever either function below is called; an
// empty path means that no folder was chosen.
fs::path& Chosen() {
    static fs::path chosen;
    return chosen;
}

}  // namespace

fs::path ApplicationDirectory() {
    if (!Chosen().empty()) return Chosen();
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the working directory stands in for the program's folder.
    if (error) return fs::current_path(error);
    return program.parent_path();
}

// Passing an empty path brings back the lookup of the program's own folder.
void SetApplicationDirectory(fs::path path) {
    Chosen() = std::move(path);
}

}  // namespace Engine::Files
