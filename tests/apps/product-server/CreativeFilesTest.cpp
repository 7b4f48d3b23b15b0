#include "apps/product-server/CreativeFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace ProductServer {
namespace {

TEST(CreativeFiles, SafeRelativePaths) {
    struct Case {
        std::string path;
        bool safe;
    };
    const std::vector<Case> cases = {
        {"2001/icon.png", true},
        {"2001/interstitial_video_1.shv", true},
        {"a/b/c/d", true},
        {"a/b/c/d/e", false},  // deeper than any link the server hands out
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../x", false},
        {"2001/../x", false},
        {"2001/./x", false},
        {"2001//x", false},
        {"2001/", false},
        {"2001/.hidden", false},
        {"2001\\..\\x", false},
        {"2001/icon png", false},
        {"2001/%2e%2e", false},
        {std::string("2001/a\0b", 8), false},
        {std::string(201, 'a'), false},
        {std::string(200, 'a'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << '"' << c.path << '"';
    }
}

class CreativeFileServing : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "files" / "7");
        std::ofstream(folder / "files" / "7" / "icon.png", std::ios::binary) << "PNGDATA";
        std::ofstream(folder / "secret.txt") << "secret";
    }
    TestSupport::TempFolder temp{"creative-files-test"};
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(CreativeFileServing, ServesFilesBelowTheRootOnly) {
    const auto root = folder / "files";
    const Reply icon = ServeCreativeFile(root, "7/icon.png");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.body, "PNGDATA");
    EXPECT_EQ(icon.contentType, "image/png");
    EXPECT_EQ(ServeCreativeFile(root, "7/none.png").status, 404);
    EXPECT_EQ(ServeCreativeFile(root, "7").status, 404);
    EXPECT_EQ(ServeCreativeFile(root, "../secret.txt").status, 403);

    std::filesystem::create_symlink(folder / "secret.txt", root / "7" / "link.txt");
    const Reply link = ServeCreativeFile(root, "7/link.txt");
    EXPECT_EQ(link.status, 403);
    EXPECT_EQ(link.body.find("secret"), std::string::npos);
}

// What is opened is what is checked: no component may be a link, even one that stays inside
// the root (it could be swapped for one pointing away between a check and an open).
TEST_F(CreativeFileServing, RefusesEveryLinkAndServesOnlyRegularFiles) {
    const auto root = folder / "files";
    std::filesystem::create_symlink(root / "7" / "icon.png", root / "7" / "alias.png");
    std::filesystem::create_directory_symlink(root / "7", root / "8");
    std::filesystem::create_directory_symlink(folder, root / "up");
    std::filesystem::create_directories(root / "9" / "folder.png");
    ASSERT_EQ(mkfifo((root / "9" / "pipe.png").c_str(), 0644), 0);
    struct Case {
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"7/alias.png", 403},    // a link to a file inside the root
        {"8/icon.png", 403},     // a linked folder inside the root
        {"up/secret.txt", 403},  // a linked folder leading out
        {"7/icon.png/x", 404},   // a file used as a folder
        {"9/folder.png", 404},   // a folder is not a file
        {"9/pipe.png", 404},     // a named pipe is refused without waiting for a writer
        {"7/icon.png", 200},
    };
    for (const Case& c : cases) {
        const Reply reply = ServeCreativeFile(root, c.path);
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << c.path;
    }
    EXPECT_EQ(ServeCreativeFile(folder / "none", "7/icon.png").status, 404);
}

TEST(CreativeFiles, ContentTypes) {
    EXPECT_STREQ(ContentTypeFor("1/a.png"), "image/png");
    EXPECT_STREQ(ContentTypeFor("1/a.jpg"), "image/jpeg");
    EXPECT_STREQ(ContentTypeFor("1/a.shv"), "application/octet-stream");
    EXPECT_STREQ(ContentTypeFor("1/a.mp4"), "video/mp4");
    EXPECT_STREQ(ContentTypeFor("1/png"), "application/octet-stream");
}

}  // namespace
}  // namespace ProductServer
