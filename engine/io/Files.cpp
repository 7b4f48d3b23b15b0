#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

void LogFailure(const char* what, const fs::path& path, const std::string& reason) {
    Log::Error("Files: cannot " + std::string(what) + " " + path.string() + ": " + reason);
}

bool ReadFully(int fd, std::string& content) {
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        content.append(buffer, static_cast<size_t>(got));
    }
}

std::chrono::system_clock::time_point ToTimePoint(const struct statx_timestamp& stamp) {
    using namespace std::chrono;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(stamp.tv_sec) + nanoseconds(stamp.tv_nsec)));
}

}  // namespace

std::optional<std::string> ReadAll(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) LogFailure("read", path, std::strerror(errno));
        return std::nullopt;
    }
    std::string content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        content.reserve(static_cast<size_t>(info.st_size));
    const bool ok = ReadFully(fd, content);
    const int error = errno;
    ::close(fd);
    if (!ok) {
        LogFailure("read", path, std::strerror(error));
        return std::nullopt;
    }
    return content;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::chrono::system_clock::time_point> CreationTime(const fs::path& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        if (errno != ENOENT) LogFailure("read the creation time of", path, std::strerror(errno));
        return std::nullopt;
    }
    if (info.stx_mask & STATX_BTIME) return ToTimePoint(info.stx_btime);
    return ToTimePoint(info.stx_mtime);
}

bool CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (fs::is_directory(path)) return true;
    LogFailure("create the folder", path, error ? error.message() : "not a folder");
    return false;
}

std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        if (error != std::errc::no_such_file_or_directory)
            LogFailure("list", folder, error.message());
        return entries;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        entries.push_back(it->path());
    }
    if (error) LogFailure("list", folder, error.message());
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool DeleteRecursive(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (!error) return true;
    LogFailure("delete", path, error.message());
    return false;
}

}  // namespace Engine::Files
