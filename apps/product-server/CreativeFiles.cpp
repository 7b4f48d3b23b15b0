#include "apps/product-server/CreativeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// Why a component could not be opened: a link (refused) or anything else (not found).
Reply OpenFailure(int folder, const std::string& name) {
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        return Reply{403, "Invalid file path"};
    }
    return Reply{404, "File not found"};
}

// Opens root/relative one component at a time, each below the folder opened before it and
// none of them a symbolic link, so the file opened is the one checked: nothing can swap a
// component for a link between a check and the open. On failure returns -1 and the reply.
int OpenBelow(const std::filesystem::path& root, std::string_view relative, Reply& failure) {
    Descriptor folder(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    failure = Reply{404, "File not found"};
    if (folder.Get() < 0) return -1;
    while (true) {
        const size_t slash = relative.find('/');
        const std::string name(relative.substr(0, slash));
        const bool last = slash == std::string_view::npos;
        // Non-blocking, so that a named pipe put in the folder cannot hold the worker.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        const int fd = openat(folder.Get(), name.c_str(), flags);
        if (fd < 0) {
            failure = OpenFailure(folder.Get(), name);
            return -1;
        }
        if (last) return fd;
        folder.Reset(fd);
        relative.remove_prefix(slash + 1);
    }
}

bool ReadWhole(int fd, size_t size, std::string& bytes) {
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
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
    Reply failure;
    const Descriptor file(OpenBelow(root, relative, failure));
    if (file.Get() < 0) return failure;
    struct stat info {};
    if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Reply{404, "File not found"};
    }
    std::string bytes;
    if (!ReadWhole(file.Get(), static_cast<size_t>(info.st_size), bytes)) {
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
