/*
 * Checks the setting of one save record member by its name and a value given as JSON text. Tests
 * start a launch, call SetSaveRecordMember(), then look at the record in memory, the file and the
 * error text. An accepted edit must be saved with a matching hash, and a rejected one must leave
 * both record and file as they were.
 */
#include "src/kit/session/SaveRecordEdit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "src/kit/session/SaveData.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using SessionTest::ReadFile;
using ZelvoInteractive::Ostrel::Controllers::SaveData;
using ZelvoInteractive::Ostrel::Controllers::SetSaveRecordMember;

class SaveRecordEditTest : public SessionTest::SessionFixture {};

TEST_F(SaveRecordEditTest, ASetMemberIsSavedAndTheNextLaunchAcceptsIt) {
    Launch();
    std::string error;
    ASSERT_TRUE(SetSaveRecordMember("Coins", "500", error)) << error;
    // Replaces the whole list; the empty object stands for a hero with default values, so it reads
    // back as locked.
    ASSERT_TRUE(SetSaveRecordMember("PlayersData", R"([{"isUnlocked": true}, {}])", error))
        << error;
    ASSERT_TRUE(SetSaveRecordMember("NowYouCanChangeYourCharacter", "true", error)) << error;
    // Starts after the edits, so that it holds just the messages of the second launch.
    Engine::LogCapture capture;
    Launch();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning,
                            "Save file modification detected, Resetting your progress !"),
              0)
        << "the fresh hash matches";
    // Taken after the second launch, which puts a new record in place of the edited one.
    const SaveData& record = *SaveData::Instance();
    EXPECT_EQ(record.Coins, 500);
    ASSERT_EQ(record.PlayersData.size(), 2u);
    EXPECT_TRUE(record.PlayersData[0].isUnlocked);
    EXPECT_FALSE(record.PlayersData[1].isUnlocked);
    EXPECT_TRUE(record.NowYouCanChangeYourCharacter);
}

TEST_F(SaveRecordEditTest, BadMembersAndValuesChangeNeitherRecordNorFile) {
    std::string error;
    // Called before any launch, so there is no record to change.
    EXPECT_FALSE(SetSaveRecordMember("Coins", "5", error));
    EXPECT_EQ(error, "no save record is loaded yet");
    Launch();
    const std::string file = ReadFile(SavePath());
    const SaveData before = *SaveData::Instance();
    struct Case {
        const char* member;
        const char* value;
        const char* error;
    };
    // Names must match in case, and values are neither rounded, converted nor cut down to fit.
    // 4294967296 is 2 to the power 32, above the int32_t maximum of 2147483647; plain narrowing
    // would have turned it into 0.
    const Case cases[] = {
        {"coins", "5", "the save record has no member \"coins\""},
        {"Diamonds", "5", "the save record has no member \"Diamonds\""},
        {"hashOfSaveData", "\"0\"",
         "the hash cannot be set: every save computes it from the record"},
        {"Coins", "1.5", "the value does not fit the save record's member \"Coins\""},
        {"Coins", "\"5\"", "the value does not fit the save record's member \"Coins\""},
        {"Coins", "4294967296", "the value does not fit the save record's member \"Coins\""},
        {"PlayersData", "{}", "the value does not fit the save record's member \"PlayersData\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_FALSE(SetSaveRecordMember(c.member, c.value, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(*SaveData::Instance(), before);
        EXPECT_EQ(ReadFile(SavePath()), file);
    }
    // Kept out of the table because just the start of this message is fixed; rfind() from position
    // 0 returning 0 is a test for that prefix.
    EXPECT_FALSE(SetSaveRecordMember("Coins", "five", error));
    EXPECT_EQ(error.rfind("the value for \"Coins\" is not JSON text: ", 0), 0u) << error;
    EXPECT_EQ(*SaveData::Instance(), before);
}

TEST_F(SaveRecordEditTest, AFileThatCannotBeWrittenIsReported) {
    // Something that is no file stands at the save path: the run keeps its hands off it.
    std::filesystem::create_directories(SavePath() / "keep");
    Launch();
    std::string error;
    EXPECT_FALSE(SetSaveRecordMember("Coins", "7", error));
    EXPECT_EQ(error, "the save record was changed but could not be written to its file");
    // The member is changed in memory even though the call returned false, so a caller must not
    // take false to mean that nothing happened.
    EXPECT_EQ(SaveData::Instance()->Coins, 7);
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
}

}  // namespace
