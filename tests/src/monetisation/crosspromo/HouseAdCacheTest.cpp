/*
 * Checks the rules of the on-disk house-ad cache one at a time, with no server and no runtime. The
 * first three tests feed plain values to the functions that judge a file's age, build a download
 * address and read a folder name. The other three work on real files in temporary folders. The two
 * clean-up tests point the data directory at their own folder before they ask for the cache root,
 * because the root is derived from it.
 */
#include "src/monetisation/crosspromo/HouseAdCache.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace {

namespace Cache = ZelvoInteractive::ZelvoAds::HouseAdCache;

TEST(HouseAdCache, FreshMeansYoungerThanAWeekAndNotFromTheFuture) {
    struct Case {
        double hours;
        bool fresh;
    };
    // A week is 168 hours, and the limit itself is already stale: 167.99 passes, 168 does not. A
    // negative age means the file was made after the given time, and even -0.01 counts as stale.
    const Case cases[] = {{0, true},      {1, true},      {167, true},
                          {167.99, true}, {168, false},   {168.01, false},
                          {500, false},   {-0.01, false}, {-48, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Cache::IsFileFresh(c.hours), c.fresh) << c.hours;
}

TEST(HouseAdCache, DownloadAddressesKeepTheLinkToItsFile) {
    const std::string base = "http://127.0.0.1:9/zelvoads/ads/";
    EXPECT_EQ(Cache::DownloadUrl(base, "7/icon_1.png"), base + "7/icon_1.png");
    // A raw '#' would begin a fragment and a raw '?' a query, so the server would see a shortened
    // path. The slash stays, as it separates folder and file.
    EXPECT_EQ(Cache::DownloadUrl(base, "7/my icon#2?.png"), base + "7/my%20icon%232%3F.png");
    // A letter outside ASCII is escaped byte by byte from its UTF-8 form, and '%' itself becomes
    // %25 so that it is not read as the start of an escape.
    EXPECT_EQ(Cache::DownloadUrl(base, "7/\xc3\xa9%.png"), base + "7/%C3%A9%25.png");
}

TEST(HouseAdCache, FolderNamesThatAreProjectNumbers) {
    EXPECT_EQ(Cache::ProjectOfFolder("12"), 12);
    EXPECT_EQ(Cache::ProjectOfFolder("-3"), -3);
    // The largest 32-bit value is accepted and one more is refused below, not wrapped. The whole
    // name must be the number, so trailing letters and a leading space are refused too.
    EXPECT_EQ(Cache::ProjectOfFolder("2147483647"), 2147483647);
    for (const char* name : {"", "abc", "12a", "1.5", "2147483648", " 12", "0x10"})
        EXPECT_FALSE(Cache::ProjectOfFolder(name)) << name;
}

TEST(HouseAdCache, AgeIsMeasuredFromTheFilesCreation) {
    TestSupport::TempFolder folder;
    const auto file = folder / "7" / "icon.png";
    ASSERT_TRUE(Engine::Files::CreateDirectories(file.parent_path()));
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "png"));
    const auto made = Engine::Files::CreationTime(file);
    ASSERT_TRUE(made);
    const double madeSeconds = std::chrono::duration<double>(made->time_since_epoch()).count();
    // The time to measure against is passed in, so the test ages the file by arithmetic and never
    // waits. The tolerance covers rounding in the large second counts.
    EXPECT_NEAR(*Cache::AgeHours(file, madeSeconds + 167 * 3600.0), 167, 1e-6);
    EXPECT_NEAR(*Cache::AgeHours(file, madeSeconds - 3600.0), -1, 1e-6);
    EXPECT_FALSE(Cache::AgeHours(folder / "7" / "none.png", madeSeconds));
}

TEST(HouseAdCache, CleanUpDeletesOnlyFoldersOfProjectsNoLongerPromoted) {
    TestSupport::TempFolder data;
    Engine::Files::SetDataDirectory(data.Path());
    const auto root = Cache::Root();
    EXPECT_EQ(root, data / "house-ads");
    for (const char* name : {"12", "7", "notes", "-4"}) {
        ASSERT_TRUE(Engine::Files::CreateDirectories(root / name));
        ASSERT_TRUE(Engine::Files::WriteAtomic(root / name / "x.png", "x"));
    }
    ASSERT_TRUE(Engine::Files::WriteAtomic(root / "13", "a file, not a folder"));
    // Next to the cache: a user's folder named by a number and the save stay untouched.
    ASSERT_TRUE(Engine::Files::CreateDirectories(data / "12"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(data / "SavedGame.json", "{}"));

    // Project 9 is promoted but has no folder yet. Of the entries under the root, 12 and -4 are
    // numbered folders outside the list and go; 7 is listed, "notes" is no number and 13 is a
    // file, so they stay.
    Cache::CleanExtraAds({7, 9});

    EXPECT_FALSE(Engine::Files::Exists(root / "12"));
    EXPECT_FALSE(Engine::Files::Exists(root / "-4"));
    EXPECT_TRUE(Engine::Files::Exists(root / "7" / "x.png"));
    EXPECT_TRUE(Engine::Files::Exists(root / "notes" / "x.png"));
    EXPECT_TRUE(Engine::Files::Exists(root / "13"));
    EXPECT_TRUE(Engine::Files::Exists(data / "12"));
    EXPECT_TRUE(Engine::Files::Exists(data / "SavedGame.json"));
}

TEST(HouseAdCache, CleanUpWithoutACacheFolderDoesNothing) {
    TestSupport::TempFolder data;
    Engine::Files::SetDataDirectory(data.Path());
    // With an empty list no project is promoted, yet a missing root is neither an error nor
    // created by the call.
    Cache::CleanExtraAds({});
    EXPECT_FALSE(Engine::Files::Exists(Cache::Root()));
}

}  // namespace
