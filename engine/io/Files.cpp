/*
 * Reads bounded files into memory and wraps the folder operations so that failures come back as
 * values. Read and ReadStart share one path: ReadPath opens the file, and ReadOpenFile checks the
 * descriptor and loops over read(2). They differ just in how many bytes they keep. Both hand the
 * reason back unlogged, and ReadAll adds the log line. The folder operations use the error_code
 * forms of std::filesystem, which report through a value where the others would throw.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/io/FileFaults.h"
#include "engine/log/Log.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

void LogFailure(const char* what, const fs::path& path, const std::string& reason) {
    Log::Error("Files: cannot " + std::string(what) + " " + path.string() + ": " + reason);
}

ReadResult Failure(std::string reason) {
    return {ReadStatus::Failed, {}, std::move(reason)};
}

std::string SizeText(size_t bytes) {
    // Whole megabytes read better in a message: 67108864 gives "64 MB", while 1000 gives "1000
    // bytes".
    if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

ReadResult TooLarge(size_t maxBytes) {
    return Failure("the file is larger than the limit of " + SizeText(maxBytes));
}

// Why a file of this kind is not read, or nullptr for a regular file.
const char* KindFault(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    return "it is not a regular file";
}

// Reads up to `keep` bytes of the open file.
ReadResult ReadOpenFile(int fd, size_t maxBytes, size_t keep) {
    struct stat info {};
    // Asked of the descriptor, not the path, so the file that is checked is the one that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return Failure(std::strerror(errno));
    if (const char* fault = KindFault(info.st_mode)) return Failure(fault);
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    ReadResult result{ReadStatus::Read, {}, {}};
    // Only a first guess: the loop reads to the end of the file whatever st_size said, as
    // generated files such as those in /proc report 0.
    result.content.reserve(std::min(static_cast<size_t>(info.st_size), keep));
    char buffer[64 * 1024];
    while (result.content.size() < keep) {
        if (const int fault = InjectedFault(FaultStep::Read)) return Failure(std::strerror(fault));
        const size_t room = std::min(sizeof buffer, keep - result.content.size());
        const ssize_t got = ::read(fd, buffer, room);
        // A signal arrived before any byte was read; nothing is lost, so the call is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure(std::strerror(errno));
        if (got == 0) return result;
        // The file may have grown since fstat.
        if (static_cast<size_t>(got) > maxBytes - result.content.size()) return TooLarge(maxBytes);
        // The check above keeps the content within maxBytes, so its subtraction cannot wrap in the
        // next round.
        result.content.append(buffer, static_cast<size_t>(got));
    }
    // Reached when `keep` bytes are held; a shorter file has already returned at its end.
    return result;
}

ReadResult ReadPath(const fs::path& path, size_t maxBytes, size_t keep) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. It changes
    // nothing for the regular files that are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::Missing, {}, {}};
        return Failure(std::strerror(errno));
    }
    ReadResult result = ReadOpenFile(fd, maxBytes, keep);
    ::close(fd);
    return result;
}

std::chrono::system_clock::time_point ToTimePoint(const struct statx_timestamp& stamp) {
    using namespace std::chrono;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(stamp.tv_sec) + nanoseconds(stamp.tv_nsec)));
}

}  // namespace

ReadResult Read(const fs::path& path, size_t maxBytes) {
    return ReadPath(path, maxBytes, std::numeric_limits<size_t>::max());
}

// The limit applies to the whole file, not to the part wanted: 16 bytes of a file above maxBytes
// are still refused.
ReadResult ReadStart(const fs::path& path, size_t count, size_t maxBytes) {
    return ReadPath(path, maxBytes, std::min(count, maxBytes));
}

std::optional<std::string> ReadAll(const fs::path& path, size_t maxBytes) {
    ReadResult result = Read(path, maxBytes);
    if (result.status == ReadStatus::Failed) LogFailure("read", path, result.reason);
    if (result.status != ReadStatus::Read) return std::nullopt;
    return std::move(result.content);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // A status that cannot be read, as inside a folder that may not be searched, counts as absent
    // and is not logged.
    return fs::exists(path, error);
}

std::optional<std::chrono::system_clock::time_point> CreationTime(const fs::path& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        if (errno != ENOENT) LogFailure("read the creation time of", path, std::strerror(errno));
        return std::nullopt;
    }
    // statx succeeds even when the file system has no birth time; the returned mask tells which
    // fields were filled.
    if (info.stx_mask & STATX_BTIME) return ToTimePoint(info.stx_btime);
    return ToTimePoint(info.stx_mtime);
}

bool CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    std::error_code statusError;
    // Judged by the result, because create_directories also returns false for a folder that was
    // already there.
    if (fs::is_directory(path, statusError)) return true;
    if (!error) error = statusError;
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
    // A failed increment makes the iterator equal to the end, so the loop can finish without
    // reaching its break; the entries found before that are still returned.
    if (error) LogFailure("list", folder, error.message());
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool DeleteRecursive(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    // Nothing at the path sets no error, and a symbolic link is removed without touching its
    // target.
    if (!error) return true;
    LogFailure("delete", path, error.message());
    return false;
}

}  // namespace Engine::Files
