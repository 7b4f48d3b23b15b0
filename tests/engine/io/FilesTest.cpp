/*
 * Runs the file helpers against a real disk and compares returned values, files left behind and
 * log lines. Disk tests work inside a TempFolder that disappears with the test, usually writing
 * their input with WriteAtomic and then looking at it through the call being checked. A LogCapture
 * is opened before the calls whose log output matters, so both silence and exact counts can be
 * asserted. Chosen directories and environment variables belong to the whole process, which is why
 * some tests put them back. The JoinConfined tests only compare path text under fixed roots.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

namespace {

namespace Files = Engine::Files;
namespace fs = std::filesystem;

TEST(Files, ReadAllOfAMissingFileIsNothing) {
    TestSupport::TempFolder folder;
    Engine::LogCapture log;
    EXPECT_FALSE(Files::ReadAll(folder / "missing", 16 * Files::kMegabyte).has_value());
    EXPECT_FALSE(Files::Exists(folder / "missing"));
    // A missing file is an ordinary answer, not an error: callers that need a log line for it must
    // write their own.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Files, ReadAllOfAFolderFailsWithALogLine) {
    TestSupport::TempFolder folder;
    Engine::LogCapture log;
    // The folder exists but has no bytes to read, so unlike a missing file this is logged as an
    // error, exactly once.
    EXPECT_FALSE(Files::ReadAll(folder.Path(), 16 * Files::kMegabyte).has_value());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Files: cannot read"), 1);
}

TEST(Files, ReadsBinaryContent) {
    TestSupport::TempFolder folder;
    // The length is explicit because the text starts with a NUL, which would otherwise end it at
    // once. The other bytes catch text-mode handling: invalid UTF-8, a CR LF pair and 0x1a, which
    // some systems take as end of file.
    const std::string bytes("\0\xff\r\n\x1a end", 9);
    ASSERT_TRUE(Files::WriteAtomic(folder / "blob", bytes));
    EXPECT_TRUE(Files::Exists(folder / "blob"));
    EXPECT_EQ(Files::ReadAll(folder / "blob", 16 * Files::kMegabyte), bytes);
}

TEST(Files, CreationTimeOfANewFileIsNow) {
    TestSupport::TempFolder folder;
    // The two clock readings bracket the write, so the creation time must fall between them, give
    // or take a second.
    const auto before = std::chrono::system_clock::now();
    ASSERT_TRUE(Files::WriteAtomic(folder / "new", "x"));
    const auto after = std::chrono::system_clock::now();
    const auto created = Files::CreationTime(folder / "new");
    ASSERT_TRUE(created.has_value());
    // File systems stamp with a coarse clock that may trail the system clock a little.
    EXPECT_GE(*created, before - std::chrono::seconds(1));
    EXPECT_LE(*created, after + std::chrono::seconds(1));
    EXPECT_FALSE(Files::CreationTime(folder / "missing").has_value());
}

TEST(Files, CreatesListsAndDeletesFoldersRecursively) {
    TestSupport::TempFolder folder;
    const fs::path top = folder / "cache";
    ASSERT_TRUE(Files::CreateDirectories(top / "b" / "deep"));
    ASSERT_TRUE(Files::CreateDirectories(top / "b" / "deep"));  // already there
    ASSERT_TRUE(Files::WriteAtomic(top / "c.png", "png"));
    ASSERT_TRUE(Files::WriteAtomic(top / "a.mp4", "mp4"));
    ASSERT_TRUE(Files::WriteAtomic(top / "b" / "deep" / "x", "x"));
    // Full paths come back sorted, although c.png was written before a.mp4. Only direct children
    // are listed: b appears, but b/deep/x does not.
    EXPECT_EQ(Files::List(top), (std::vector<fs::path>{top / "a.mp4", top / "b", top / "c.png"}));

    EXPECT_TRUE(Files::DeleteRecursive(top));
    EXPECT_FALSE(Files::Exists(top));
    EXPECT_TRUE(Files::List(top).empty());
    EXPECT_TRUE(Files::DeleteRecursive(top)) << "nothing left to delete is success";
}

TEST(Files, CreateDirectoriesOverAFileFails) {
    TestSupport::TempFolder folder;
    ASSERT_TRUE(Files::WriteAtomic(folder / "file", "x"));
    Engine::LogCapture log;
    EXPECT_FALSE(Files::CreateDirectories(folder / "file"));
    // Here the file stands in the middle of the path instead of at its end; each of the two calls
    // logs one error.
    EXPECT_FALSE(Files::CreateDirectories(folder / "file" / "sub"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Files: cannot create the folder"), 2);
}

TEST(Files, DataDirectoryIsSetAndCreated) {
    TestSupport::TempFolder folder;
    Files::SetDataDirectory(folder / "data");
    EXPECT_EQ(Files::DataDirectory(), folder / "data");
    EXPECT_TRUE(fs::is_directory(folder / "data"));
}

TEST(Files, CacheDirectoryIsSetAndCreatedApartFromTheData) {
    TestSupport::TempFolder folder;
    Files::SetDataDirectory(folder / "data");
    Files::SetCacheDirectory(folder / "cache");
    EXPECT_EQ(Files::CacheDirectory(), folder / "cache");
    EXPECT_EQ(Files::DataDirectory(), folder / "data");
    EXPECT_TRUE(fs::is_directory(folder / "cache"));
}

TEST(Files, ApplicationDirectoryIsTheProgramFolderUnlessChosen) {
    // On Linux this link points at the running executable, which gives the expected folder without
    // asking the code being tested.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(Files::ApplicationDirectory(), program);
    TestSupport::TempFolder folder;
    Files::SetApplicationDirectory(folder.Path());
    EXPECT_EQ(Files::ApplicationDirectory(), folder.Path());
    // An empty path withdraws the choice and brings the program folder back. It also keeps later
    // tests in this process from seeing the deleted temporary folder.
    Files::SetApplicationDirectory({});
    EXPECT_EQ(Files::ApplicationDirectory(), program);
}

// Sets an environment variable for one scope and puts the old value back afterwards.
class ScopedEnv {
  public:
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once the variable is changed.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    // A variable that was unset before is removed again rather than left as an empty string.
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
    // Null removes the variable. Calls in mid-scope leave old_ alone, so the destructor still
    // restores the value from before the scope.
    void Set(const char* value) {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty when the variable was not set at all, which differs from being set to "".
    std::optional<std::string> old_;
};

TEST(Files, DefaultDataAndCacheDirectoriesFollowXdgThenHome) {
    struct Case {
        const char* variable;
        fs::path (*folder)();
        const char* underHome;
    };
    // Each row pairs a variable with the function that reads it and the folder expected when only
    // HOME can be used.
    const Case cases[] = {
        {"XDG_DATA_HOME", Files::DefaultDataDirectory, "/home/player/.local/share/superhero"},
        {"XDG_CACHE_HOME", Files::DefaultCacheDirectory, "/home/player/.cache/superhero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        ScopedEnv xdg(c.variable, "/xdg/here");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(c.folder(), fs::path("/xdg/here/superhero"));
        // A relative XDG path is skipped as if the variable were unset, so this step and the next
        // one expect the same folder under HOME.
        xdg.Set("relative/ignored");
        EXPECT_EQ(c.folder(), fs::path(c.underHome));
        xdg.Set(nullptr);
        EXPECT_EQ(c.folder(), fs::path(c.underHome));
    }
}

TEST(JoinConfined, RefusesEveryEscapingOrUnsafeName) {
    // A name is refused for its form, not just for where it leads: "a/.." would stay inside the
    // root, yet it fails like "../x". Empty parts, single dots, a trailing slash and backslashes
    // are refused too. The NUL entry needs its length of 3, or it would shrink to the acceptable
    // name "a".
    const std::string_view names[] = {
        "../x",
        "/etc/x",
        "a/../../x",
        "a\\..\\x",
        std::string_view("a\0b", 3),
        "",
        "..",
        ".",
        "a/..",
        "a/./b",
        "a//b",
        "a/",
        "/",
        "//x",
        "x\\y",
        "../../../../etc/passwd",
    };
    Engine::LogCapture log;
    for (std::string_view name : names) {
        EXPECT_FALSE(Files::JoinConfined("/data/cache", name).has_value())
            << "accepted \"" << std::string(name) << "\"";
    }
    // One warning per refused name, so no name is turned away silently or reported twice.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Files: refusing the file name"),
              static_cast<int>(std::size(names)));
    // The NUL byte is written out as the four characters \x00, which keeps the log line printable.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "\"a\\x00b\": NUL byte"));
}

TEST(JoinConfined, AcceptsPlainRelativeNames) {
    struct Case {
        const char* root;
        const char* name;
        const char* joined;
    };
    // These are near misses of the refused forms. "..hidden" and "..." begin with dots but are
    // ordinary names, because only a part that is exactly "." or ".." counts. The root may be
    // relative or end in a slash.
    const Case cases[] = {
        {"/data/cache", "icon.png", "/data/cache/icon.png"},
        {"/data/cache/", "12/video.mp4", "/data/cache/12/video.mp4"},
        {"/data/cache", "..hidden", "/data/cache/..hidden"},
        {"/data/cache", "a/...", "/data/cache/a/..."},
        {"cache", "x y (1).jpg", "cache/x y (1).jpg"},
    };
    for (const Case& c : cases) {
        const auto joined = Files::JoinConfined(c.root, c.name);
        ASSERT_TRUE(joined.has_value()) << c.name;
        EXPECT_EQ(joined->lexically_normal(), fs::path(c.joined)) << c.name;
    }
}

}  // namespace
