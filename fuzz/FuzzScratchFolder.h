// A scratch data folder for fuzz targets that go through real files: one per process, removed
// at exit, and the whole-file read they compare what was written with.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/Log.h"

namespace Fuzz {

// The first call names the folder; damage warnings are expected on almost every input, so only
// errors are logged from then on.
inline const std::filesystem::path& ScratchFolder(const std::string& prefix) {
    static const std::filesystem::path folder = [&prefix] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return path;
    }();
    return folder;
}

inline std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace Fuzz
