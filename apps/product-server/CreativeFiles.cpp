#include "apps/product-server/CreativeFiles.h"

#include <fstream>

namespace ProductServer {
namespace {

// Longer links and deeper folders are never produced by the seed or the admin commands.
constexpr size_t kMaxPathBytes = 200;
constexpr int kMaxSegments = 4;

bool IsSafeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

bool IsSafeSegment(std::string_view segment) {
    if (segment.empty() || segment.front() == '.') return false;
    for (char c : segment) {
        if (!IsSafeCharacter(c)) return false;
    }
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// True when path lies inside root, both compared after resolving links.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    const auto realRoot = std::filesystem::canonical(root, error);
    if (error) return false;
    const auto realPath = std::filesystem::canonical(path, error);
    if (error) return false;
    auto rootIt = realRoot.begin();
    auto pathIt = realPath.begin();
    for (; rootIt != realRoot.end(); ++rootIt, ++pathIt) {
        if (pathIt == realPath.end() || *rootIt != *pathIt) return false;
    }
    return true;
}

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathBytes) return false;
    int segments = 0;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const auto segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!IsSafeSegment(segment) || ++segments > kMaxSegments) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

Reply ServeCreativeFile(const std::filesystem::path& root, std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return Reply{403, "Invalid file path"};
    const auto path = root / std::filesystem::path(std::string(relative));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return Reply{404, "File not found"};
    if (!IsInside(root, path)) return Reply{403, "Invalid file path"};
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    std::string bytes(error ? 0 : size, '\0');
    if (error || !in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return Reply{500, "Cannot read file"};
    }
    return Reply{200, std::move(bytes), ContentTypeFor(relative)};
}

const char* ContentTypeFor(std::string_view path) {
    if (EndsWith(path, ".png")) return "image/png";
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) return "image/jpeg";
    if (EndsWith(path, ".shv")) return "application/octet-stream";
    if (EndsWith(path, ".mp4")) return "video/mp4";
    return "application/octet-stream";
}

}  // namespace ProductServer
