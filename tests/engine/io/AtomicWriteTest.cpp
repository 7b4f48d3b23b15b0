/*
 * Checks that an atomic write leaves either the whole old file or the whole new one, whatever goes
 * wrong on the way. One test makes chosen system calls fail and follows the file through a series
 * of writes. Another kills a writing process at random moments and reads what is left. Apart from
 * that kill, where the writer gets no chance to tidy up, tests on the target also check that no
 * temporary files remain.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "engine/io/FileFaults.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace Files = Engine::Files;
using Files::FaultStep;

class AtomicWrite : public ::testing::Test {
  protected:
    // Faults are set through free functions, not on an object of the test, so one that has not
    // fired could otherwise hit a later test.
    void TearDown() override { Files::ClearFaults(); }

    // Everything in the folder except the target: temporary files left behind.
    size_t Leftovers() const { return Files::List(folder.Path()).size() - 1; }

    TestSupport::TempFolder folder;
    std::filesystem::path target = folder / "SavedGame.json";
};

TEST_F(AtomicWrite, CreatesAndReplacesFiles) {
    ASSERT_TRUE(Files::WriteAtomic(target, "first"));
    EXPECT_EQ(Files::ReadAll(target, 16 * Files::kMegabyte), "first");
    ASSERT_TRUE(Files::WriteAtomic(target, std::string(1 << 20, 'x')));
    EXPECT_EQ(Files::ReadAll(target, 16 * Files::kMegabyte), std::string(1 << 20, 'x'));
    ASSERT_TRUE(Files::WriteAtomic(target, ""));
    EXPECT_EQ(Files::ReadAll(target, 16 * Files::kMegabyte), "");
    // Leftovers takes one off for the target, so it is meaningful only once the target exists; on
    // an empty folder the unsigned result would wrap.
    EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(AtomicWrite, FailsIntoAMissingFolderAndSaysSo) {
    Engine::LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(folder / "missing" / "file", "x"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "missing/file"));
}

// A failure at any system call leaves the old content (or, when only the folder flush after
// the rename fails, the new one), reports false and removes its temporary file.
TEST_F(AtomicWrite, NthFailingCallNeverDamagesTheFile) {
    struct Case {
        FaultStep step;
        int n;
        int failingWrite;  // which of the writes below hits the fault (1-based)
        bool newContentInPlace;
    };
    // A write here makes one Write call, two Fsync calls, for the file and then the folder, and
    // one Rename between them. So Fsync 5 is the first flush of write 3, before the rename, and
    // Fsync 6 is its second, after the new content is in place.
    const Case cases[] = {
        {FaultStep::Write, 1, 1, false},  {FaultStep::Write, 3, 3, false},
        {FaultStep::Fsync, 1, 1, false},  {FaultStep::Fsync, 2, 1, true},
        {FaultStep::Fsync, 5, 3, false},  {FaultStep::Fsync, 6, 3, true},
        {FaultStep::Rename, 1, 1, false}, {FaultStep::Rename, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step) << " n " << c.n);
        ASSERT_TRUE(Files::WriteAtomic(target, "content 0"));
        Engine::LogCapture log;
        // Set after the write of "content 0", so that the calls are counted from write 1 of the
        // loop.
        Files::FailNthCall(c.step, c.n);
        std::string expected = "content 0";
        for (int i = 1; i <= 4; ++i) {
            const std::string content = "content " + std::to_string(i);
            const bool failing = i == c.failingWrite;
            EXPECT_EQ(Files::WriteAtomic(target, content), !failing) << "write " << i;
            // After a failed folder flush the write reports false although the file already holds
            // the new content, so the expected text must move on too.
            if (!failing || c.newContentInPlace) expected = content;
            EXPECT_EQ(Files::ReadAll(target, 16 * Files::kMegabyte), expected) << "write " << i;
            EXPECT_EQ(Leftovers(), 0u) << "write " << i;
        }
        // The fault fires once and the other three writes succeed, so there must be one error and
        // no more.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Files: cannot"), 1);
    }
}

// A writer killed at a random moment, 200 times over: the file always holds one whole version.
TEST_F(AtomicWrite, KilledWriterLeavesOldOrNewContent) {
    // The versions differ in both letter and length, so a cut or mixed file equals neither.
    const std::string versionA(300 * 1024, 'a');
    const std::string versionB(200 * 1024, 'b');
    ASSERT_TRUE(Files::WriteAtomic(target, versionA));
    // The fixed seed repeats the same delays in each run, though the exact point of the kill still
    // depends on scheduling.
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    for (int round = 0; round < 200; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it cannot go on to run the rest of the test as
            // a second copy; only the kill ends it.
            for (int i = 0;; ++i)
                Files::WriteAtomic(target, i % 2 ? versionA : versionB);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waiting makes sure the writer is gone before the file is read, and keeps 200 dead
        // children from piling up.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Confirms that the child died by a signal, not by leaving on its own.
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::optional<std::string> content = Files::ReadAll(target, 16 * Files::kMegabyte);
        ASSERT_TRUE(content.has_value()) << "round " << round;
        ASSERT_TRUE(*content == versionA || *content == versionB)
            << "round " << round << ": torn file of " << content->size() << " bytes";
    }
}

}  // namespace
