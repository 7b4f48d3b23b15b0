// The creative files route and the request limits, over real HTTP.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/product-server/RawConnection.h"
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

class FileRoute : public ::testing::Test {
  protected:
    ServerProcess server;
};

TEST_F(FileRoute, EveryListedCreativeIsServedWithItsType) {
    const Fields request = {{"ProjectId1", "2001"}, {"ProjectId2", "2002"},
                            {"ProjectId3", "2003"}, {"Signature", kSignature},
                            {"Platform", "Google"}, {"Count", "3"}};
    auto list = server.Post("/zelvoads/scripts/fetchcpadurl.php", request);
    ASSERT_TRUE(list);
    const auto rows = nlohmann::json::parse(list->body)["Data"];
    ASSERT_EQ(rows.size(), 16u);
    for (const auto& row : rows) {
        const std::string link = row["FileLink"];
        SCOPED_TRACE(link);
        auto file = server.Get("/zelvoads/ads/" + link);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->status, 200);
        if (row["AdType"] == 1 || row["AdType"] == 2) {
            EXPECT_EQ(file->get_header_value("Content-Type"), "image/png");
            EXPECT_EQ(file->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        } else {
            EXPECT_EQ(file->get_header_value("Content-Type"), "application/octet-stream");
            EXPECT_EQ(file->body.substr(0, 8), "SHVIDEO1");
        }
    }
}

TEST_F(FileRoute, MissingFileIsNotFound) {
    auto file = server.Get("/zelvoads/ads/2001/none.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 404);
    auto folder = server.Get("/zelvoads/ads/2001");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->status, 404);
}

TEST_F(FileRoute, PathsLeavingTheFilesFolderAreRefused) {
    // A secret next to the files folder that no request may read.
    { std::ofstream(server.Folder() / "secret.txt") << "top secret"; }
    const std::vector<std::string> targets = {
        "/zelvoads/ads/../secret.txt",
        "/zelvoads/ads/%2e%2e/secret.txt",
        "/zelvoads/ads/%2E%2E%2Fsecret.txt",
        "/zelvoads/ads/2001/../../secret.txt",
        "/zelvoads/ads/..%2f..%2fsecret.txt",
        "/zelvoads/ads//etc/passwd",
        "/zelvoads/ads/%2fetc%2fpasswd",
        "/zelvoads/ads/2001/.hidden",
        "/zelvoads/ads/2001\\..\\..\\secret.txt",
        "/zelvoads/ads/2001/icon.png%00.txt",
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        const std::string response = server.RawGet(target);
        const std::string status = StatusLine(response);
        EXPECT_TRUE(status == "HTTP/1.1 403 Forbidden" || status == "HTTP/1.1 400 Bad Request")
            << status;
        EXPECT_EQ(response.find("top secret"), std::string::npos);
        EXPECT_EQ(response.find("root:"), std::string::npos);
    }
}

TEST_F(FileRoute, LinkPointingOutOfTheFilesFolderIsRefused) {
    { std::ofstream(server.Folder() / "secret.txt") << "top secret"; }
    std::filesystem::create_symlink(server.Folder() / "secret.txt",
                                    server.FilesDir() / "2001" / "escape.txt");
    const std::string response = server.RawGet("/zelvoads/ads/2001/escape.txt");
    EXPECT_EQ(StatusLine(response), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(response.find("top secret"), std::string::npos);
}

const Fields kRecordRequest = {{"ProjectId", kProjectId},
                               {"Signature", kSignature},
                               {"Version", "1.0"},
                               {"Platform", "Google"}};

TEST_F(FileRoute, BodyOverTheLimitIsRefused) {
    auto fields = kRecordRequest;
    fields.emplace_back("Padding", std::string(9000, 'x'));
    auto result = server.Post("/vrenn/fetchproject.php", fields);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(result->body.find("TestAds"), std::string::npos);
}

TEST_F(FileRoute, MalformedOrOversizedFormsAreRefused) {
    struct Case {
        const char* name;
        std::string body;
        std::string reply;
    };
    std::string manyFields = "ProjectId=1001&Signature=a9f3c2e1d4b5&Platform=Google";
    for (int i = 0; i < 62; ++i)
        manyFields += "&f" + std::to_string(i) + "=1";
    const std::vector<Case> cases = {
        {"65 fields", manyFields, "Invalid request: too many form fields"},
        {"bad escape", "ProjectId=1001&Signature=%zz", "Invalid request: malformed form encoding"},
        {"cut escape", "ProjectId=1001&Signature=%4", "Invalid request: malformed form encoding"},
        {"long value", "Signature=" + std::string(1025, 'a'),
         "Invalid request: form field too long"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        auto result = server.PostBody("/vrenn/fetchproject.php", refused.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_EQ(result->body, refused.reply);
    }
    // One field fewer is an ordinary request.
    auto ok =
        server.PostBody("/vrenn/fetchproject.php", manyFields.substr(0, manyFields.rfind('&')));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_NE(ok->body.find("TestAds"), std::string::npos);
}

TEST_F(FileRoute, UnknownPathsAreNotFound) {
    auto post = server.Post("/vrenn/fetchsecrets.php", kRecordRequest);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    auto get = server.Get("/vrenn/fetchproject.php");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
}

}  // namespace
}  // namespace ProductServerTest
