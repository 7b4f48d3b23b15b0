/*
 * Checks how progress is saved, verified, loaded, reset and deleted. Saving stores a SHA-256 hash
 * of the progress in the record and writes it as JSON; loading compares that hash and starts
 * afresh with a warning when it does not match. Most tests save known progress, change the file
 * behind the system's back, launch again and look at record, file and log. The fault tests make
 * reads or writes fail, and show that an unreadable file is left alone and that a failed write is
 * never reported as a success.
 */
#include "src/kit/session/Vrenn_SaveSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/io/FileFaults.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Sha256.h"
#include "engine/log/Log.h"
#include "src/kit/session/SaveData.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using SessionTest::EditFile;
using SessionTest::ReadFile;
using SessionTest::SharedUtils;
using SessionTest::WriteFile;
using ZelvoInteractive::Ostrel::Controllers::PlayerData;
using ZelvoInteractive::Ostrel::Controllers::SaveData;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SaveSystem;

// Tests look for this text in the log, so a change to the message has to be made here as well.
constexpr const char* kTamperWarning = "Save file modification detected, Resetting your progress !";

class SaveSystemTest : public SessionTest::SessionFixture {
  protected:
    // A file holding progress worth losing: 100 coins, level 4, two heroes.
    void SaveSomeProgress() {
        // Gives the helper a current record to fill. In a looped test it also loads what the round
        // before left in the file, so members not set below can carry over.
        Launch();
        SaveData& record = *SaveData::Instance();
        record.Coins = 100;
        record.Level = 4;
        // Assigns the whole list, so repeated calls do not pile up heroes.
        record.PlayersData = {PlayerData(true), PlayerData(false)};
        Vrenn_SaveSystem::SaveProgress();
    }

    // The current record is a fresh one, written to the file with a valid hash.
    void ExpectFreshRecordSaved() {
        SaveData expected;
        // The hash is worked out while the hash member is still empty and stored afterwards. A
        // fresh record can be hashed directly because its settings already have the values that
        // the hash record uses.
        expected.hashOfSaveData = Engine::Sha256Hex(Engine::WriteJson(expected));
        EXPECT_EQ(*SaveData::Instance(), expected);
        EXPECT_EQ(ReadFile(SavePath()), Engine::WriteJson(expected));
    }
};

TEST_F(SaveSystemTest, SavePathIsTheDataDirectoryFile) {
    EXPECT_EQ(Vrenn_SaveSystem::SavePath(), SavePath());
}

TEST_F(SaveSystemTest, FirstLaunchCreatesTheFileWithTheFreshRecordAndItsHash) {
    // Turned on before the launch because the success line is looked for below.
    SharedUtils::EnableLogs = true;
    LogCapture capture;
    Launch();
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    ExpectFreshRecordSaved();
    EXPECT_EQ(capture.Count(LogLevel::Info, "Ostrel: Game save file successfully created at: " +
                                                SavePath().string()),
              1);
    // A file that was just created must not be reported as loaded as well.
    EXPECT_EQ(capture.CountAny("loaded from"), 0);
}

TEST_F(SaveSystemTest, FileHasEveryMemberInFieldOrder) {
    Launch();
    const std::string text = ReadFile(SavePath());
    const char* members[] = {"MusicVolume",
                             "SFXVolume",
                             "sensitivitySpeed",
                             "GraphicsQuality",
                             "NowYouCanChangeYourCharacter",
                             "Level",
                             "Coins",
                             "Gems",
                             "tempLevel",
                             "SuperheroSelectionNumber",
                             "PlayersData",
                             "ZelvoAdsCounter",
                             "ZelvoAdsConditionalCounter",
                             "hashOfSaveData"};
    // Offset 0 holds the opening brace, so even the first member has to come after it.
    size_t previous = 0;
    for (const char* member : members) {
        SCOPED_TRACE(member);
        // The opening quote belongs to the search: without it, Level would also be found inside
        // tempLevel.
        const size_t at = text.find("\"" + std::string(member) + "\":");
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, previous);
        previous = at;
    }
}

// A save file written by hand from the file format alone: the members in field order, four
// spaces per level, no final newline. Its hash was taken with sha256sum over HashRecord.json,
// the same record with the settings at their fresh values and an empty hash. Checking the
// format against itself would let writer and reader drift together; this file would not.
TEST_F(SaveSystemTest, AHandWrittenSaveFileLoadsAsItStands) {
    const std::filesystem::path saves = HAND_WRITTEN_SAVES;
    // Has to come before the launch, which would otherwise find no file and create a fresh one.
    std::filesystem::copy_file(saves / "SavedGame.json", SavePath());
    LogCapture capture;
    Launch();
    EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 0);
    // Members not set here, such as ZelvoAdsCounter, are expected at their fresh values.
    SaveData expected;
    expected.MusicVolume = 0.5f;
    expected.SFXVolume = 0.8f;
    expected.sensitivitySpeed = 1.5f;
    expected.GraphicsQuality = 1;
    expected.NowYouCanChangeYourCharacter = true;
    expected.Level = 3;
    expected.Coins = 250;
    expected.Gems = 12;
    expected.tempLevel = 10;
    expected.SuperheroSelectionNumber = 1;
    expected.PlayersData = {PlayerData(true), PlayerData(true), PlayerData(false)};
    expected.ZelvoAdsConditionalCounter = 2;
    expected.hashOfSaveData = "4800f334bd47de6dccbb28aa2b62f6990527323216ca116feebcf906ccdc5dc2";
    EXPECT_EQ(*SaveData::Instance(), expected);
    // The text the hash is taken over, and the file, are what this system writes itself.
    EXPECT_EQ(Engine::WriteJson(expected.SaveObjectCreator()), ReadFile(saves / "HashRecord.json"));
    // Comparing the text as well catches changes of layout or number format that would still load
    // as an equal record.
    EXPECT_EQ(Engine::WriteJson(expected), ReadFile(saves / "SavedGame.json"));
}

TEST_F(SaveSystemTest, HashCoversProgressButNotSettings) {
    SaveSomeProgress();
    SaveData& record = *SaveData::Instance();
    // Built by hand as the expected input of the hash: the progress as it is, the four settings at
    // their fresh values 1, 1, 1 and 2.
    SaveData hashRecord = record;
    hashRecord.MusicVolume = 1;
    hashRecord.SFXVolume = 1;
    hashRecord.sensitivitySpeed = 1;
    hashRecord.GraphicsQuality = 2;
    // The hash cannot cover itself, so it is emptied before hashing.
    hashRecord.hashOfSaveData.clear();
    // Every settings field away from its fresh value, so none can slip into the hash.
    record.MusicVolume = 0.3f;
    record.SFXVolume = 0.4f;
    record.sensitivitySpeed = 2.5f;
    record.GraphicsQuality = 0;
    EXPECT_EQ(record.SaveObjectCreator(), hashRecord);
    Vrenn_SaveSystem::SaveProgress();
    EXPECT_EQ(record.hashOfSaveData, Engine::Sha256Hex(Engine::WriteJson(hashRecord)));
    EXPECT_EQ(record.hashOfSaveData.size(), 64u);
    // Finding no character outside this set means that the hash is lower-case hex throughout.
    EXPECT_EQ(record.hashOfSaveData.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// The second save starts with a hash already in the record. If that old hash went into the new
// one, both hash and file would change with each save.
TEST_F(SaveSystemTest, SavingTwiceGivesTheSameHashAndFile) {
    SaveSomeProgress();
    const std::string firstHash = SaveData::Instance()->hashOfSaveData;
    const std::string firstFile = ReadFile(SavePath());
    Vrenn_SaveSystem::SaveProgress();
    EXPECT_EQ(SaveData::Instance()->hashOfSaveData, firstHash);
    EXPECT_EQ(ReadFile(SavePath()), firstFile);
}

TEST_F(SaveSystemTest, IntactFileIsLoadedWithItsProgress) {
    SaveSomeProgress();
    // A copy, not a reference, because the launch below replaces the current record.
    const SaveData saved = *SaveData::Instance();
    SharedUtils::EnableLogs = true;
    LogCapture capture;
    Launch();
    EXPECT_EQ(*SaveData::Instance(), saved);
    EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 0);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Ostrel: Game save file successfully loaded from: " +
                                                SavePath().string()),
              1);
}

// One changed member costs all the progress: the level and the heroes go as well as the coins.
TEST_F(SaveSystemTest, EditedCoinsResetAllProgressWithTheWarning) {
    SaveSomeProgress();
    EditFile(SavePath(), "\"Coins\": 100", "\"Coins\": 1000");
    SharedUtils::EnableLogs = true;
    LogCapture capture;
    Launch();
    ExpectFreshRecordSaved();
    EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 1);
    // The file was read and parsed, so the loaded line still appears once beside the warning.
    EXPECT_EQ(capture.CountAny("Ostrel: Game save file successfully loaded from: "), 1);
}

// One edit of the saved file: the member's text before and after.
struct FileEdit {
    const char* from;
    const char* to;
};

// Settings are outside the hash, so a player may edit them in the file without losing progress.
// Each row pairs an edit with a check that the new value was really read, not merely tolerated.
TEST_F(SaveSystemTest, EditedSettingsKeepProgressAndAreLoaded) {
    struct Case {
        FileEdit edit;
        bool (*loaded)(const SaveData&);
    } cases[] = {
        {{"\"MusicVolume\": 1.0,", "\"MusicVolume\": 0.2,"},
         [](const SaveData& r) { return r.MusicVolume == 0.2f; }},
        {{"\"SFXVolume\": 1.0,", "\"SFXVolume\": 0.4,"},
         [](const SaveData& r) { return r.SFXVolume == 0.4f; }},
        {{"\"sensitivitySpeed\": 1.0,", "\"sensitivitySpeed\": 2.5,"},
         [](const SaveData& r) { return r.sensitivitySpeed == 2.5f; }},
        {{"\"GraphicsQuality\": 2,", "\"GraphicsQuality\": 0,"},
         [](const SaveData& r) { return r.GraphicsQuality == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit.to);
        // Loads the file of the round before, so an earlier edit such as volume 0.2 stays in it.
        // That does no harm, since each row edits a different member.
        SaveSomeProgress();
        EditFile(SavePath(), c.edit.from, c.edit.to);
        LogCapture capture;
        Launch();
        EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 0);
        EXPECT_TRUE(c.loaded(*SaveData::Instance()));
        EXPECT_EQ(SaveData::Instance()->Coins, 100);
        EXPECT_EQ(SaveData::Instance()->Level, 4);
    }
}

// Takes the hashed members one at a time, so leaving any of them out of the hash would fail its
// own row. The isUnlocked row hits the second hero, the first one in the file that is locked.
TEST_F(SaveSystemTest, EditedProgressOfAnyKindResetsIt) {
    const FileEdit edits[] = {
        {"\"NowYouCanChangeYourCharacter\": false", "\"NowYouCanChangeYourCharacter\": true"},
        {"\"Level\": 4", "\"Level\": 9"},
        {"\"Coins\": 100", "\"Coins\": 1000"},
        {"\"Gems\": 0", "\"Gems\": 50"},
        {"\"tempLevel\": 0", "\"tempLevel\": 10"},
        {"\"SuperheroSelectionNumber\": 0", "\"SuperheroSelectionNumber\": 2"},
        {"\"isUnlocked\": false", "\"isUnlocked\": true"},
        {"\"ZelvoAdsCounter\": 0", "\"ZelvoAdsCounter\": 3"},
        {"\"ZelvoAdsConditionalCounter\": 0", "\"ZelvoAdsConditionalCounter\": 3"},
    };
    for (const FileEdit& edit : edits) {
        SCOPED_TRACE(edit.to);
        // The round before ended with a fresh file, so progress must be saved again for texts such
        // as Coins 100 to be found.
        SaveSomeProgress();
        EditFile(SavePath(), edit.from, edit.to);
        LogCapture capture;
        Launch();
        ExpectFreshRecordSaved();
        EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 1);
    }
}

TEST_F(SaveSystemTest, RemovedOrAlteredHashResetsProgress) {
    struct Edit {
        const char* name;
        void (*apply)(const std::filesystem::path&, const std::string& hash);
    } edits[] = {
        {"hash member removed",
         [](const std::filesystem::path& path, const std::string& hash) {
             // The hash is the last member, so the comma before it goes too. The rest stays valid
             // JSON, and the row tests a missing hash and not broken syntax.
             EditFile(path, ",\n    \"hashOfSaveData\": \"" + hash + "\"", "");
         }},
        {"hash in capitals",
         [](const std::filesystem::path& path, const std::string& hash) {
             std::string upper = hash;
             // The comparison of hashes is case-sensitive, so the same digits in capitals count as
             // altered. The cast to unsigned char is needed because toupper() is undefined for
             // negative values.
             for (char& c : upper)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             EditFile(path, hash, upper);
         }},
        {"hash emptied", [](const std::filesystem::path& path,
                            const std::string& hash) { EditFile(path, hash, ""); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        SaveSomeProgress();
        // SaveProgress() has put the hash into the record in memory as well, so this is the very
        // text to look for in the file.
        edit.apply(SavePath(), SaveData::Instance()->hashOfSaveData);
        LogCapture capture;
        Launch();
        ExpectFreshRecordSaved();
        EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 1);
    }
}

TEST_F(SaveSystemTest, UnreadableFilesResetWithoutStopping) {
    // Covers broken JSON, valid JSON that is no object, and an object with a wrongly typed member.
    // The binary row states its length because its first byte is NUL, at which a plain C string
    // would end.
    const std::string cases[] = {
        "",
        "{\"MusicVolume\": 1, \"Coins\": 1",  // truncated
        std::string("\x00\xff\xfe\x89PNG\r\n\x1a\n\x00", 11),
        "[1, 2, 3]",
        "null",
        "{\"Coins\": \"a lot\"}",
        "\xef\xbb\xbf{}",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        SaveSomeProgress();
        WriteFile(SavePath(), bytes);
        LogCapture capture;
        Launch();
        ExpectFreshRecordSaved();
        // Contents that were read but make no sense count as modified, unlike a file that could
        // not be read at all.
        EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 1);
    }
}

TEST_F(SaveSystemTest, TruncatedRealFileResets) {
    SaveSomeProgress();
    const std::string text = ReadFile(SavePath());
    // Half of a real file ends in the middle of the object and so cannot be parsed.
    WriteFile(SavePath(), text.substr(0, text.size() / 2));
    Launch();
    ExpectFreshRecordSaved();
}

TEST_F(SaveSystemTest, SomethingThatIsNoFileAtThePathLeavesAFreshRecordInMemory) {
    // The inner folder makes the path a directory with something in it, whose survival can be
    // checked at the end.
    std::filesystem::create_directories(SavePath() / "keep");
    LogCapture capture;
    Launch();
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
    // It could not be read, which is not the same as read and found edited.
    EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, "could not be read: it is a folder, not a file"), 1);
    // Nothing beneath the folder was deleted.
    EXPECT_TRUE(std::filesystem::exists(SavePath() / "keep"));
}

TEST_F(SaveSystemTest, MissingMembersKeepTheFreshValues) {
    SaveSomeProgress();
    // A file without the volume (outside the hash) still verifies and keeps the fresh volume.
    EditFile(SavePath(), "\"SFXVolume\": 1.0,\n", "");
    // Loading fills in what the file has and leaves the rest of the record alone; Launch() starts
    // from a fresh record, so the missing volume is 1.
    Launch();
    EXPECT_EQ(SaveData::Instance()->Coins, 100);
    EXPECT_FLOAT_EQ(SaveData::Instance()->SFXVolume, 1.0f);
}

// Starting from 0, coins go 250 then 200, and gems go 7 then -3. No SaveProgress() call is needed,
// since each balance change saves by itself.
TEST_F(SaveSystemTest, BalancesChangeTheCurrentRecordAndSave) {
    Launch();
    SaveData::AddCoins(250);
    SaveData::RemoveCoins(50);
    SaveData::AddGems(7);
    SaveData::RemoveGems(10);
    EXPECT_EQ(SaveData::Instance()->Coins, 200);
    EXPECT_EQ(SaveData::Instance()->Gems, -3);  // no lower bound
    // The file holds the new balances and still verifies on the next launch.
    Launch();
    EXPECT_EQ(SaveData::Instance()->Coins, 200);
    EXPECT_EQ(SaveData::Instance()->Gems, -3);
}

TEST_F(SaveSystemTest, BalanceCalledThroughAnOldRecordActsOnTheCurrentOne) {
    Launch();
    std::shared_ptr<SaveData> old = SaveData::Instance();
    Launch();
    // The balance functions are static, so the object before the arrow merely names the type: the
    // change goes to the current record and the old one keeps 0.
    old->AddCoins(5);
    EXPECT_EQ(old->Coins, 0);
    EXPECT_EQ(SaveData::Instance()->Coins, 5);
}

TEST_F(SaveSystemTest, BalancesStopAtTheEndsOfTheirRange) {
    Launch();
    // One below the maximum, so adding 10 would overflow; the balance stops at the maximum
    // instead.
    SaveData::Instance()->Coins = std::numeric_limits<int32_t>::max() - 1;
    SaveData::AddCoins(10);
    EXPECT_EQ(SaveData::Instance()->Coins, std::numeric_limits<int32_t>::max());
    SaveData::Instance()->Gems = std::numeric_limits<int32_t>::min() + 1;
    // Removing the minimum means adding 2147483648, so -2147483647 becomes 1. That amount has no
    // positive counterpart in int32_t, and negating it in that type would overflow.
    SaveData::RemoveGems(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(SaveData::Instance()->Gems, 1);
    // The first removal takes 1 to -2147483646, still in range; the second would pass the minimum
    // and stops there.
    SaveData::RemoveGems(std::numeric_limits<int32_t>::max());
    SaveData::RemoveGems(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaveData::Instance()->Gems, std::numeric_limits<int32_t>::min());
}

// No launch has happened, so there is no record. Each of the two calls reports once: AddCoins()
// must stop at its own error and not go on to a save that would report a third.
TEST_F(SaveSystemTest, OperationsWithoutARecordAreDroppedWithAnError) {
    LogCapture capture;
    SaveData::AddCoins(5);
    Vrenn_SaveSystem::SaveProgress();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(capture.Count(LogLevel::Error, "No save record is loaded yet"), 2);
}

TEST_F(SaveSystemTest, GameResetStartsAgainFromAFreshFile) {
    SaveSomeProgress();
    // Holding the old record also keeps its address in use, so the new record cannot happen to get
    // the same one and spoil the comparison.
    std::shared_ptr<SaveData> before = SaveData::Instance();
    SharedUtils::EnableLogs = true;
    LogCapture capture;
    Vrenn_SaveSystem::ResetProgress();
    EXPECT_NE(SaveData::Instance(), before);
    ExpectFreshRecordSaved();
    EXPECT_EQ(capture.CountAny("Game save file successfully created at: "), 1);
    // A reset that was asked for is not a modified file and must not warn like one.
    EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 0);
}

TEST_F(SaveSystemTest, DeleteProgressRemovesTheFileAndToleratesNone) {
    Launch();
    Vrenn_SaveSystem::DeleteProgress();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    LogCapture capture;
    // There is no file any more, which is not an error: nothing at all is logged.
    Vrenn_SaveSystem::DeleteProgress();
    EXPECT_TRUE(capture.Entries().empty());
}

// ---- a file that cannot be read, a disk that cannot be written ----

constexpr const char* kNotKept = "progress will not be kept this run";

// The using declarations make the helpers public because the tables' lambdas reach them through a
// reference to this class, which protected access would not allow from a test body.
class SaveSystemFaultTest : public SaveSystemTest {
  public:
    // For the case tables below.
    using SaveSystemTest::Launch;
    using SaveSystemTest::SavePath;
    using SaveSystemTest::SaveSomeProgress;

  protected:
    // Planned faults are kept by Engine::Files and not by the fixture, so they are cleared here,
    // even after a test that ended early, or they could hit the next one.
    ~SaveSystemFaultTest() override { Engine::Files::ClearFaults(); }
};

// A good file hidden by a read error or a permission is not a tampered one: it stays byte for
// byte as it was for the whole run, and the next run finds the progress again.
TEST_F(SaveSystemFaultTest, AValidFileThatCannotBeReadIsLeftUntouched) {
    for (const int error : {EIO, EACCES}) {
        SCOPED_TRACE(std::strerror(error));
        SaveSomeProgress();
        // Taken before the fault is set. ReadFile() uses a standard stream and not Engine::Files,
        // so later calls to it do not use up the fault.
        const std::string onDisk = ReadFile(SavePath());
        SharedUtils::EnableLogs = true;
        LogCapture capture;
        // Makes the next read fail, once. The launch below uses it up, so the launch at the end of
        // the round can read the file again.
        Engine::Files::FailNthCall(Engine::Files::FaultStep::Read, 1, error);
        Launch();
        EXPECT_EQ(SaveData::Instance()->Coins, 0) << "plays on a fresh record";
        EXPECT_EQ(SaveData::Instance()->Level, 1);
        EXPECT_EQ(capture.Count(LogLevel::Error, "The save file " + SavePath().string() +
                                                     " could not be read: " + std::strerror(error)),
                  1);
        EXPECT_EQ(capture.Count(LogLevel::Error, kNotKept), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, kTamperWarning), 0);
        EXPECT_EQ(capture.CountAny("successfully"), 0);
        // Nothing the run does writes over it.
        SaveData::AddCoins(5);
        // Saving is off for the rest of this run. Otherwise the fresh record with its 5 coins
        // would replace the 100 coins in the file.
        Vrenn_SaveSystem::SaveProgress();
        EXPECT_EQ(ReadFile(SavePath()), onDisk);
        // Stands for the next run: a launch that can read the file takes it up again, and the 5
        // coins from memory are gone.
        Launch();
        EXPECT_EQ(SaveData::Instance()->Coins, 100) << "the next run finds the progress";
    }
}

TEST_F(SaveSystemFaultTest, AFileLargerThanTheLimitIsNotReadAndLeftUntouched) {
    // One byte above the limit, the smallest size that must be refused.
    const std::string large(Vrenn_SaveSystem::kMaxFileBytes + 1, ' ');
    WriteFile(SavePath(), large);
    LogCapture capture;
    Launch();
    EXPECT_EQ(capture.Count(LogLevel::Error, "larger than the limit of 16 MB"), 1);
    // Would replace the file with a short JSON text if saving were still on, which the unchanged
    // size rules out.
    SaveData::AddCoins(5);
    EXPECT_EQ(ReadFile(SavePath()).size(), large.size());
}

// A disk that is full: no success line after a failed write, one error saying so instead.
TEST_F(SaveSystemFaultTest, NoSuccessLineWhenTheFileCouldNotBeWritten) {
    // A row has two steps because the fault is set between them: prepare must still be able to
    // write, and act must be the one that fails.
    struct Case {
        const char* name;
        void (*prepare)(SaveSystemFaultTest&);
        void (*act)(SaveSystemFaultTest&);
        const char* error;
    };
    const Case cases[] = {
        {"first launch", [](SaveSystemFaultTest&) {},
         [](SaveSystemFaultTest& test) { test.Launch(); }, "could not be created"},
        {"tampered file",
         [](SaveSystemFaultTest& test) {
             test.SaveSomeProgress();
             EditFile(test.SavePath(), "\"Coins\": 100", "\"Coins\": 1000");
         },
         [](SaveSystemFaultTest& test) { test.Launch(); }, "could not be written after the reset"},
        {"game reset", [](SaveSystemFaultTest& test) { test.SaveSomeProgress(); },
         [](SaveSystemFaultTest&) { Vrenn_SaveSystem::ResetProgress(); }, "could not be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the round before may have left, so that the first-launch row really starts
        // without a file; removing a missing file is no error.
        std::filesystem::remove(SavePath());
        c.prepare(*this);
        SharedUtils::EnableLogs = true;
        LogCapture capture;
        // Set after prepare, whose own save would otherwise use up the fault. For the tampered
        // file, reading still works and the write after the reset fails.
        Engine::Files::FailNthCall(Engine::Files::FaultStep::Write, 1, ENOSPC);
        c.act(*this);
        EXPECT_EQ(capture.CountAny("successfully"), 0);
        // Joins the row's text with the common ending, as in "could not be created; progress will
        // not be kept this run", and expects it once.
        EXPECT_EQ(capture.Count(LogLevel::Error, std::string(c.error) + "; " + kNotKept), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::strerror(ENOSPC)));
        EXPECT_EQ(SaveData::Instance()->Coins, 0);
    }
}

// Uses the well-known SHA-256 example for "abc", so the result is checked against the standard and
// not against the engine's own hash function, on which other tests here rely.
TEST_F(SaveSystemTest, HashGeneratorIsSha256InLowerCaseHex) {
    EXPECT_EQ(Vrenn_SaveSystem::HashGenerator("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
