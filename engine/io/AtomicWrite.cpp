// Files::WriteAtomic: temporary file, fsync, rename over the target, fsync of the folder.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/FileFaults.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

void LogFailure(const char* what, const fs::path& path, int error) {
    Log::Error("Files: cannot " + std::string(what) + " " + path.string() + ": " +
               std::strerror(error));
}

// A name next to the target that no other writer uses: our process id and a counter. A
// temporary file left by a writer that was killed is never reused (O_EXCL below).
fs::path TemporaryName(const fs::path& path, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+ here.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp.";
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter++);
    name += '.';
    name += std::to_string(attempt);
    return path.has_parent_path() ? path.parent_path() / name : fs::path(name);
}

int CreateTemporary(const fs::path& path, fs::path& temporary) {
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryName(path, attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// write(2) may take fewer bytes than asked, or be interrupted; loop until all are out.
bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (const int fault = InjectedFault(FaultStep::Write)) {
            errno = fault;
            return false;
        }
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool Sync(int fd) {
    if (const int fault = InjectedFault(FaultStep::Fsync)) {
        errno = fault;
        return false;
    }
    return ::fsync(fd) == 0;
}

bool Rename(const fs::path& from, const fs::path& to) {
    if (const int fault = InjectedFault(FaultStep::Rename)) {
        errno = fault;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The rename is only durable once the folder's entry list is on the disk.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = Sync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Writes and flushes the temporary file; on failure it is removed again.
bool FillTemporary(int fd, const fs::path& temporary, std::string_view bytes) {
    bool ok = WriteFully(fd, bytes) && Sync(fd);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        LogFailure("write", temporary, error);
        ::unlink(temporary.c_str());
    }
    return ok;
}

}  // namespace

bool WriteAtomic(const fs::path& path, std::string_view bytes) {
    fs::path temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        LogFailure("create a temporary file for", path, errno);
        return false;
    }
    if (!FillTemporary(fd, temporary, bytes)) return false;
    if (!Rename(temporary, path)) {
        LogFailure("replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!SyncFolder(folder)) {
        LogFailure("flush the folder of", path, errno);
        return false;
    }
    return true;
}

}  // namespace Engine::Files
