// A scratch data folder for fuzz targets that go through real files: one per process, removed
// at exit, and the whole-file read they compare what was written with.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace Fuzz {

// The first call names the folder; damage warnings are expected on almost every input, so only
// errors are logged from then on. The folder goes with its holder when the process ends.
inline const std::filesystem::path& ScratchFolder(const std::string& prefix) {
    static const TestSupport::TempFolder folder = [&prefix] {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        return TestSupport::TempFolder(prefix);
    }();
    return folder.Path();
}

inline std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace Fuzz
