#include "apps/product-server/CreativeFiles.h"

#include <gtest/gtest.h>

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

    // A link that stays inside the root is an ordinary file.
    std::filesystem::create_symlink(root / "7" / "icon.png", root / "7" / "alias.png");
    EXPECT_EQ(ServeCreativeFile(root, "7/alias.png").body, "PNGDATA");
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
