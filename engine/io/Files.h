#pragma once
// File operations on the local disk, and the persistent data directory.
//
// Error policy: every operation returns a safe value (false, nothing, an empty list) on
// failure and logs one line naming the path and the system's reason; none of them throws,
// whatever the path (too long a name, a folder that may not be searched, a file on the way).
// A file that simply does not exist is not an error for ReadAll, Exists, CreationTime, List or
// DeleteRecursive. Main thread only.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

// What a read found: the content, no file at all, or a file that could not be read.
enum class ReadStatus { Read, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string content;  // when Read
    std::string reason;   // when Failed: the system's reason, or why the file was refused
};

// The whole content of a regular file of at most `maxBytes` bytes, without logging. Anything
// else is refused as Failed: a folder, a device (/dev/zero would never end), a FIFO or socket
// (opened without waiting for a writer, so a read never blocks), and a file larger than the
// limit (checked before the read and again while reading, in case the file grows). Missing
// means nothing is at the path (or a folder on the way is a file).
ReadResult Read(const std::filesystem::path& path, size_t maxBytes);

// The first `count` bytes of a regular file of at most `maxBytes` bytes (fewer when the file
// is shorter), refused as Read refuses; for headers, without reading the rest.
ReadResult ReadStart(const std::filesystem::path& path, size_t count, size_t maxBytes);

// Read, for callers that need not tell the failures apart: the content, or nothing when the
// file is missing or could not be read; a failed read is logged with the path and the reason.
std::optional<std::string> ReadAll(const std::filesystem::path& path, size_t maxBytes);

// Byte counts for the limits above.
inline constexpr size_t kMegabyte = 1024 * 1024;

// Replaces the file's content as one step: the bytes go to a uniquely named temporary file in
// the same folder, which is flushed to the disk (fsync), renamed over the target and followed by
// an fsync of the folder, so that a crash or power loss at any moment leaves either the old
// content or the new one, never a torn or empty file. The folder must exist. False when the
// content may not have reached the disk; the target then holds the old content, or the new
// one when only the final folder flush failed.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

bool Exists(const std::filesystem::path& path);

// When the file was made: its birth time where the file system records one (ext4, btrfs, xfs,
// tmpfs on recent kernels), otherwise the time its content was last modified. Files written by
// WriteAtomic are new files each time, so for them both readings give the time of the last
// write. Nothing when the file is missing.
std::optional<std::chrono::system_clock::time_point> CreationTime(
    const std::filesystem::path& path);

// Creates the folder and its missing parents; true when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);

// The entries (files and folders) directly inside a folder, sorted by name; empty when the
// folder is missing or unreadable.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder);

// Deletes a file, or a folder with everything in it; true when nothing is left at the path
// (including when nothing was there).
bool DeleteRecursive(const std::filesystem::path& path);

// `root` joined with a relative name taken from outside input (a server-supplied file name),
// or nothing when the name could leave `root` or is not a plain relative name: it is refused
// when it is empty, absolute, or holds a backslash, a NUL byte, or an empty, "." or ".."
// component; the normalised result must also lie strictly below the normalised root.
// Refusals are logged. Use it for every file name that did not come from our own code.
std::optional<std::filesystem::path> JoinConfined(const std::filesystem::path& root,
                                                  std::string_view relative);

// The game's persistent data directory: the one set by SetDataDirectory (the game's
// --data-dir flag), else "$XDG_DATA_HOME/superhero" when XDG_DATA_HOME is an absolute path,
// else "$HOME/.local/share/superhero". It is created the first time it is asked for.
const std::filesystem::path& DataDirectory();
void SetDataDirectory(std::filesystem::path path);
// The folder DataDirectory uses when none was set, from the environment as described above.
std::filesystem::path DefaultDataDirectory();

// The game's cache: files it can make again but would rather not (baked navigation meshes).
// The one set by SetCacheDirectory, else "$XDG_CACHE_HOME/superhero" when XDG_CACHE_HOME is an
// absolute path, else "$HOME/.cache/superhero". Created the first time it is asked for.
const std::filesystem::path& CacheDirectory();
void SetCacheDirectory(std::filesystem::path path);
std::filesystem::path DefaultCacheDirectory();

// The folder of the game's own shipped files: the folder that holds the running program,
// unless SetApplicationDirectory chose another (tools and tests that run the game's code from
// elsewhere, so they never write beside the program).
std::filesystem::path ApplicationDirectory();
// An empty path goes back to the program's folder.
void SetApplicationDirectory(std::filesystem::path path);

}  // namespace Engine::Files
