// Files::Read and ReadAll on whatever may lie at a path, and every file operation on paths the
// system refuses: nothing blocks, nothing grows without bound, nothing throws.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/FileFaults.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace Files = Engine::Files;
namespace fs = std::filesystem;
using Files::ReadStatus;

class FileRead : public testing::Test {
  protected:
    // Clears any fault that a test set but did not use up, so that it cannot hit the reads of the
    // next test.
    ~FileRead() override { Files::ClearFaults(); }
    TestSupport::TempFolder folder;
};

TEST_F(FileRead, RefusesEverythingButARegularFileWithinTheLimit) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteAtomic(folder / "ten", "0123456789"));
    // The limit is inclusive: the ten-byte file is read with a limit of 10 and refused with 9. A
    // refusal carries a reason, while a missing file has its own status and an empty reason. A
    // path that runs through a regular file counts as missing too.
    struct Case {
        fs::path path;
        size_t limit;
        ReadStatus status;
        const char* reason;
    };
    const Case cases[] = {
        // Opening a FIFO for reading would wait for a writer for ever.
        {folder / "fifo", 100, ReadStatus::Failed, "it is not a regular file"},
        // A device that never ends.
        {"/dev/zero", 100, ReadStatus::Failed, "it is not a regular file"},
        {folder.Path(), 100, ReadStatus::Failed, "it is a folder, not a file"},
        {folder / "ten", 9, ReadStatus::Failed, "the file is larger than the limit of 9 bytes"},
        {folder / "ten", 10, ReadStatus::Read, ""},
        {folder / "missing", 100, ReadStatus::Missing, ""},
        {folder / "ten" / "below a file", 100, ReadStatus::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " limit " + std::to_string(c.limit));
        const Files::ReadResult result = Files::Read(c.path, c.limit);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.reason, c.reason);
        // Content is filled only on success; a refused file must not hand back part of its bytes.
        EXPECT_EQ(result.content, c.status == ReadStatus::Read ? "0123456789" : "");
    }
}

TEST_F(FileRead, ReadStartTakesTheFirstBytesOfARegularFileOnly) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteAtomic(folder / "ten", "0123456789"));
    // Asking for 20 bytes of a ten-byte file gives all ten and is no failure. Asking for 0 still
    // reports Read, with empty content, so callers must go by the status and not by whether
    // content is empty.
    struct Case {
        fs::path path;
        size_t count;
        size_t limit;
        ReadStatus status;
        const char* content;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "ten", 4, 100, ReadStatus::Read, "0123", ""},
        {folder / "ten", 20, 100, ReadStatus::Read, "0123456789", ""},
        {folder / "ten", 0, 100, ReadStatus::Read, "", ""},
        // The limit is on the file, not on the part that is read.
        {folder / "ten", 4, 9, ReadStatus::Failed, "",
         "the file is larger than the limit of 9 bytes"},
        {folder / "fifo", 4, 100, ReadStatus::Failed, "", "it is not a regular file"},
        {"/dev/zero", 4, 100, ReadStatus::Failed, "", "it is not a regular file"},
        {folder / "missing", 4, 100, ReadStatus::Missing, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " count " + std::to_string(c.count));
        const Files::ReadResult result = Files::ReadStart(c.path, c.count, c.limit);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.content, c.content);
        EXPECT_EQ(result.reason, c.reason);
    }
}

TEST_F(FileRead, ReadAllLogsRefusalsButNotAMissingFile) {
    Engine::LogCapture log;
    EXPECT_FALSE(Files::ReadAll("/dev/zero", Files::kMegabyte).has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Files: cannot read /dev/zero: it is not a regular file"));
    // One byte over the limit is enough for a refusal.
    ASSERT_TRUE(Files::WriteAtomic(folder / "big", std::string(2 * Files::kMegabyte + 1, 'x')));
    EXPECT_FALSE(Files::ReadAll(folder / "big", 2 * Files::kMegabyte).has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "larger than the limit of 2 MB"));
    EXPECT_FALSE(Files::ReadAll(folder / "missing", Files::kMegabyte).has_value());
    // The two refusals account for both entries, so the missing file was not logged. Callers can
    // thus probe for a file that may not exist without filling the log.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(FileRead, AFailingReadReportsTheSystemReasonAndLeavesTheFile) {
    const fs::path file = folder / "save";
    ASSERT_TRUE(Files::WriteAtomic(file, "kept"));
    // Two different errors show that the reason comes from the error that occurred and is not a
    // fixed text.
    for (const int error : {EIO, EACCES}) {
        SCOPED_TRACE(error);
        // The count of 1 aims the fault at the very next read call, so it is used up by the Read
        // below and the ReadAll after it works normally.
        Files::FailNthCall(Files::FaultStep::Read, 1, error);
        const Files::ReadResult result = Files::Read(file, 100);
        EXPECT_EQ(result.status, ReadStatus::Failed);
        EXPECT_EQ(result.reason, std::strerror(error));
        EXPECT_EQ(Files::ReadAll(file, 100), "kept") << "the fault hit one read only";
    }
}

// Paths the file system refuses to look at. Each operation gives its safe value and logs,
// instead of throwing std::filesystem::filesystem_error.
TEST_F(FileRead, NoOperationThrowsOnPathsTheSystemRefuses) {
    ASSERT_TRUE(Files::WriteAtomic(folder / "file", "x"));
    ASSERT_TRUE(Files::CreateDirectories(folder / "locked" / "inside"));
    // Mode 0 takes away the right to search the folder, so looking up anything below it is
    // refused. The last line of the test gives the rights back so that the folder can be entered
    // again.
    ASSERT_EQ(::chmod((folder / "locked").c_str(), 0), 0);
    struct Case {
        const char* name;
        fs::path path;
    };
    // Common file systems allow 255 bytes in a name, so 300 is too long. In the second case
    // repeated slashes count as one when a path is resolved, but the last name alone, at 4100
    // bytes, is beyond the usual Linux path limit of 4096.
    std::vector<Case> cases = {
        {"a name longer than the file system allows", folder / std::string(300, 'n') / "data"},
        {"a path longer than the system allows",
         folder / std::string(5000, '/') / "p" / std::string(4100, 'q')},
        {"a file on the way", folder / "file" / "data"},
    };
    // The super-user may search any folder.
    if (::geteuid() != 0)
        cases.push_back({"a folder it cannot search", folder / "locked" / "inside"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count at the end starts from zero.
        Engine::LogCapture log;
        EXPECT_NO_THROW({
            EXPECT_FALSE(Files::CreateDirectories(c.path));
            EXPECT_FALSE(Files::Exists(c.path / "SavedGame.json"));
            EXPECT_FALSE(Files::ReadAll(c.path / "SavedGame.json", 100).has_value());
            EXPECT_FALSE(Files::WriteAtomic(c.path / "SavedGame.json", "x"));
            EXPECT_TRUE(Files::List(c.path).empty());
            EXPECT_FALSE(Files::CreationTime(c.path).has_value());
            Files::DeleteRecursive(c.path / "SavedGame.json");
            Files::SetDataDirectory(c.path);
            EXPECT_EQ(Files::DataDirectory(), c.path);
            Files::DataDirectory();
        });
        // The wording picks out folder creation only. The failed reads, writes and listings above
        // must not add to this count, and the second DataDirectory call must stay quiet.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Files: cannot create the folder"), 2)
            << "once by CreateDirectories, once (not twice) by DataDirectory";
    }
    ::chmod((folder / "locked").c_str(), 0700);
}

}  // namespace
