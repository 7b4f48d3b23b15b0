// Fuzzes the file-path rule of the creatives route: whatever it accepts must stay below the
// files folder when joined to it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "apps/product-server/CreativeFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    if (!ProductServer::IsSafeRelativePath(path)) return 0;
    const std::filesystem::path root = "/srv/files";
    const auto joined = (root / std::filesystem::path(std::string(path))).lexically_normal();
    const auto relative = joined.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") std::abort();
    if (std::filesystem::path(std::string(path)).is_absolute()) std::abort();
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        std::abort();
    }
    return 0;
}
