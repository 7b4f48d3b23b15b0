/*
 * Exercises the static helpers and static project data that the game's code shares: prefixed log
 * channels, recognition of error replies, start values and the project meta file. Log output is
 * observed through a LogCapture, which has to exist before the call whose lines it should hold.
 * Because the data is static and outlives each test, tests that change it have to put it back,
 * through the fixture or a snapshot.
 */
#include "src/shared/SharedUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "tests/src/shared/SharedDataSnapshot.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using ZelvoInteractive::Shared::SharedUtils;

class SharedUtilsTest : public testing::Test {
  protected:
    // EnableLogs is process-wide, so a test that turns it on would otherwise change what later
    // tests log.
    void TearDown() override { SharedUtils::EnableLogs = false; }
};

struct Channel {
    const char* name;
    void (*write)(std::string_view);
    const char* prefix;
};

// Pairs each channel function with the prefix it must write, so both channel tests run over the
// same six functions; a new channel needs a row here to be covered.
const std::vector<Channel> kChannels = {
    {"ShowMessage_Vrenn", &SharedUtils::ShowMessage_Vrenn, "Ostrel: "},
    {"ShowWarning_Vrenn", &SharedUtils::ShowWarning_Vrenn, "Ostrel: "},
    {"ShowError_Vrenn", &SharedUtils::ShowError_Vrenn, "Ostrel: "},
    {"ShowMessage_Kesh", &SharedUtils::ShowMessage_Kesh, "Coinvey: "},
    {"ShowWarning_Kesh", &SharedUtils::ShowWarning_Kesh, "Coinvey: "},
    {"ShowError_Kesh", &SharedUtils::ShowError_Kesh, "Coinvey: "},
};

TEST_F(SharedUtilsTest, ChannelsAreSilentWhileLogsAreOff) {
    SharedUtils::EnableLogs = false;
    LogCapture capture;
    for (const Channel& channel : kChannels)
        channel.write("hello");
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SharedUtilsTest, ChannelsWriteOneInformationLineWithTheirPrefix) {
    SharedUtils::EnableLogs = true;
    for (const Channel& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        // A new capture for each channel keeps the count at one line per write instead of adding
        // up over the loop.
        LogCapture capture;
        channel.write("Project Id hasn't been assigned.");
        ASSERT_EQ(capture.Entries().size(), 1u);
        // The warning and error channels also log at Info level; their names do not change the
        // level.
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
        EXPECT_EQ(capture.Entries()[0].message,
                  std::string(channel.prefix) + "Project Id hasn't been assigned.");
    }
}

struct ErrorReplyCase {
    const char* reply;
    // Expected result of HasError_Vrenn when its second argument is true; the next field is for
    // false. The two differ just for replies whose sole error word is "failed".
    bool vrennIgnoringFailed;
    bool vrenn;
    bool kesh;
};

TEST_F(SharedUtilsTest, ErrorRepliesAreRecognisedInAnyLetterCase) {
    // "Request FAILED" counts as an error for Kesh and for Vrenn with false, but not for Vrenn
    // with true. "Fail" is no error, as the whole word "failed" is needed. The last row holds both
    // "failed" and "invalid", so it stays an error even when "failed" is ignored.
    const ErrorReplyCase cases[] = {
        {"", false, false, false},
        {"{\"Data\":[]}", false, false, false},
        {"Request FAILED", false, true, true},
        {"request failed", false, true, true},
        {"FaIlEd", false, true, true},
        {"Sorry, no such project", true, true, true},
        {"SORRY", true, true, true},
        {"Invalid signature", true, true, true},
        {"iNVALID", true, true, true},
        {"Signature MISMATCH", true, true, true},
        {"Fail", false, false, false},
        {"the project failed and the signature is invalid", true, true, true},
    };
    for (const ErrorReplyCase& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(SharedUtils::HasError_Vrenn(c.reply, true), c.vrennIgnoringFailed);
        EXPECT_EQ(SharedUtils::HasError_Vrenn(c.reply, false), c.vrenn);
        EXPECT_EQ(SharedUtils::HasError_Kesh(c.reply), c.kesh);
    }
}

// The start values of a fresh process, which the snapshot that tests take puts back.
TEST_F(SharedUtilsTest, StaticProjectDataStartsUnassignedAndSnapshotsPutItBack) {
    using namespace ZelvoInteractive::Shared;
    // Run before and after the block below, so the same list of start values also proves that the
    // snapshot restored each of them.
    auto expectUnassigned = [] {
        EXPECT_EQ(SharedUtils::ProjectID, -1);
        EXPECT_TRUE(SharedUtils::Signature.empty());
        EXPECT_FALSE(SharedUtils::EnableLogs);
        EXPECT_FALSE(SharedUtils::TestAds);
        EXPECT_EQ(SharedUtils::Brand, Brands::Amberfall);
        EXPECT_EQ(SharedUtils::Platform, Platforms::Google);
        EXPECT_EQ(SharedUtils::Category, ProjectCategory::Action);
        EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Landscape);
    };
    expectUnassigned();
    {
        // The snapshot copies the values when it is constructed and writes them back at the
        // closing brace, so it has to come before the assignments.
        SharedTest::SharedDataSnapshot snapshot;
        SharedUtils::ProjectID = 1001;
        SharedUtils::Signature = "a9f3";
        SharedUtils::EnableLogs = true;
        SharedUtils::TestAds = true;
        SharedUtils::Brand = Brands::Duskmere;
        SharedUtils::Platform = Platforms::Amazon;
        SharedUtils::Category = ProjectCategory::Board;
        SharedUtils::GameOrientation = Orientation::Portrait;
    }
    expectUnassigned();
}

// The meta file lies beside the app's data folder, under ProjectSettings; the test points
// that folder into a temporary one so nothing is written beside the test program.
TEST_F(SharedUtilsTest, ProjectMetaIsReadFromBesideTheAppFolder) {
    TestSupport::TempFolder project("project-meta-test");
    // The path is derived from the parent of this folder: with Assets inside the temporary folder,
    // ProjectSettings ends up next to it.
    Engine::Files::SetApplicationDirectory(project / "Assets");
    const std::filesystem::path path = SharedUtils::GetSavePath();
    EXPECT_EQ(path, project / "ProjectSettings" / "ProjectMeta.asset");
    // Creates ProjectSettings on first use and truncates the file, so each call leaves just the
    // new text.
    auto writeMeta = [&](const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };

    // Nothing has been written yet, so this covers the absent file, which gives no value.
    EXPECT_FALSE(SharedUtils::GetMeta().has_value());

    writeMeta("{\"ProjectName\": \"Superhero\"}");
    EXPECT_TRUE(SharedUtils::GetMeta().has_value());

    writeMeta("\x01\x02 not json");
    {
        LogCapture capture;
        EXPECT_FALSE(SharedUtils::GetMeta().has_value());
        // Unreadable content gives no value, as an absent file does, but is also reported with one
        // warning.
        EXPECT_EQ(capture.Count(LogLevel::Warning, "is not JSON"), 1);
    }
    // The application directory is a process-wide setting, and the temporary folder is deleted
    // when the test ends, so the setting must not go on pointing there.
    Engine::Files::SetApplicationDirectory({});
}

}  // namespace
