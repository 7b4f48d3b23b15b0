/*
 * Maps server links to files in the house-ad cache and decides which of those files may stay or be
 * used. A link is first checked against its project's folder, then turned into a download address
 * and into a path confined below the root. Freshness comes from a file's creation time and the
 * caller's clock reading. The functions keep no state of their own: the folder on disk is the only
 * record, and its numeric folder names tie files to projects.
 */
#include "src/monetisation/crosspromo/HouseAdCache.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace ZelvoInteractive::ZelvoAds::HouseAdCache {
namespace {

// Returns false so that a check can fail and give its reason in one statement; a null `why` drops
// the reason.
bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

std::filesystem::path Root() {
    return Engine::Files::DataDirectory() / kFolderName;
}

bool IsProjectFileLink(std::string_view link, int32_t project, std::string* why) {
    // The slash belongs to the prefix: for project 7, "7/icon.png" passes while "71/icon.png" does
    // not.
    const std::string folder = std::to_string(project) + "/";
    if (!link.starts_with(folder)) {
        return Refuse(why, "it does not start with the project's folder");
    }
    const std::string_view name = link.substr(folder.size());
    if (name.empty() || name == "." || name == "..") return Refuse(why, "it names no file");
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end
    // before that character.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return Refuse(why, "its file name holds a slash, a backslash or a NUL");
    }
    return true;
}

std::string DownloadUrl(std::string_view adBase, std::string_view link) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url(adBase);
    for (const char c : link) {
        // A plain char may be negative, which std::isalnum does not accept and which would give
        // the shift below a negative table index.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("-._~/").find(c) != std::string_view::npos) {
            url += c;
        } else {
            // The high four bits come first: a space (0x20) becomes "%20". A percent sign is
            // escaped too, so a link that already holds "%20" is sent as "%2520".
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0f];
        }
    }
    return url;
}

std::optional<std::filesystem::path> PathOf(std::string_view link) {
    return Engine::Files::JoinConfined(Root(), link);
}

bool IsFileFresh(double hours) {
    // Age 0 counts as fresh and exactly 168 does not; a NaN fails both comparisons.
    return hours >= 0 && hours < kFreshHours;
}

bool FileExists(const std::filesystem::path& path) {
    return Engine::Files::Exists(path);
}

std::optional<double> AgeHours(const std::filesystem::path& path, double nowSeconds) {
    const auto made = Engine::Files::CreationTime(path);
    if (!made) return std::nullopt;
    const double madeSeconds = std::chrono::duration<double>(made->time_since_epoch()).count();
    return (nowSeconds - madeSeconds) / 3600.0;
}

std::optional<int32_t> ProjectOfFolder(std::string_view name) {
    int32_t value = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, value);
    // The whole name must be used up: "7a" stops early, "2147483648" overflows and "+7" is not
    // accepted, while "-3" and "007" are read as numbers.
    if (name.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void CleanExtraAds(const std::vector<int32_t>& projects) {
    for (const std::filesystem::path& entry : Engine::Files::List(Root())) {
        // symlink_status does not follow links, so a symbolic link to a folder is skipped, not
        // emptied. A failed query reports through `error` instead of throwing, and the entry is
        // skipped as well.
        std::error_code error;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(entry, error))) continue;
        const auto project = ProjectOfFolder(entry.filename().string());
        // With an empty `projects` no number is found, so every folder with a numeric name is
        // deleted.
        if (!project || std::ranges::find(projects, *project) != projects.end()) continue;
        if (Engine::Files::DeleteRecursive(entry)) {
            Engine::Log::Info("House ads of project " + std::to_string(*project) +
                              " are no longer promoted; their cached files were deleted");
        }
    }
}

}  // namespace ZelvoInteractive::ZelvoAds::HouseAdCache
