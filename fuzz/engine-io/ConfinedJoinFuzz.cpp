// Arbitrary names into the confining join: whatever it accepts lies strictly below its root,
// for an absolute root and a relative one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

void CheckBelow(const fs::path& root, std::string_view name) {
    const auto joined = Engine::Files::JoinConfined(root, name);
    if (!joined) return;
    const fs::path normal = joined->lexically_normal();
    const fs::path relative = normal.lexically_relative(root.lexically_normal());
    const bool below = !relative.empty() && *relative.begin() != ".." && relative != "." &&
                       !relative.is_absolute();
    for (const auto& part : *joined) {
        if (part == ".." || part == ".") {
            std::fprintf(stderr, "relative component kept in %s\n", joined->c_str());
            std::abort();
        }
    }
    if (!below || name.find('\0') != std::string_view::npos) {
        std::fprintf(stderr, "escaped: %s\n", joined->c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refusals are logged; keep millions of them off the terminal.
    static const bool quiet = (Engine::Log::SetMinimumLevel(Engine::LogLevel::Error), true);
    (void)quiet;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    CheckBelow("/data/superhero", name);
    CheckBelow("cache/", name);
    return 0;
}
