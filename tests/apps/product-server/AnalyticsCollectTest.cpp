// The analytics collector through the real server: batches stored, bad ones refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/product-server/Sqlite.h"
#include "apps/product-server/Store.h"
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

constexpr const char* kCollect = "/analytics/collect.php";

class AnalyticsCollect : public ::testing::Test {
  protected:
    httplib::Result PostJson(const std::string& body) const {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Post(kCollect, body, "application/json");
    }
    std::vector<ProductServer::AnalyticsEventRow> Stored() const {
        return ProductServer::Store(server.DbPath().string()).AnalyticsEvents();
    }

    ServerProcess server;
};

TEST_F(AnalyticsCollect, StoresEveryEventOfABatchInOrder) {
    auto first = PostJson(R"([{"category":"progression","status":"Start","progression":["1"]}])");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, R"({"Stored":1})");
    auto second = PostJson(R"([{"category":"ad","placement":"A"},{"category":"progression"}])");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);

    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].event, R"({"category":"progression","progression":["1"],"status":"Start"})");
    EXPECT_EQ(rows[1].event, R"({"category":"ad","placement":"A"})");
    EXPECT_EQ(rows[2].category, "progression");
}

TEST_F(AnalyticsCollect, RefusesBadBodiesAndStoresNothing) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"not json", 400},
        {R"([{"category":"ad"},"x"])", 400},
        {R"({"category":"ad"})", 400},
        // Past the server's 8 kB body limit, refused before it is read.
        {"[" + std::string(9000, ' ') + R"({"category":"ad"}])", 413},
    };
    for (const auto& [body, status] : cases) {
        SCOPED_TRACE(body.substr(0, 40));
        auto reply = PostJson(body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, status);
    }
    EXPECT_TRUE(Stored().empty());
    // The collector takes only posts.
    auto get = server.Get(kCollect);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
}

// A database an older build made, before the collector existed: the seeded tables without
// the collector's. Serving it adds the missing table, keeps the old data and collects.
TEST(AnalyticsCollectOldDatabase, ServeAddsTheCollectorsTableToADatabaseWithoutIt) {
    const ServerProcess server(false, {}, [](const std::filesystem::path& db) {
        ProductServer::Database(db.string(), ProductServer::Database::Mode::OpenExisting)
            .Execute("DROP TABLE analytics_events");
    });
    ASSERT_NE(server.Port(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    auto reply =
        client.Post(kCollect, R"([{"category":"ad","placement":"A"}])", "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, R"({"Stored":1})");
    const auto rows = ProductServer::Store(server.DbPath().string()).AnalyticsEvents();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].event, R"({"category":"ad","placement":"A"})");
    // The seeded project is still served.
    auto record =
        server.Post("/vrenn/fetchproject.php",
                    {{"ProjectId", kProjectId}, {"Signature", kSignature}, {"Platform", "Google"}});
    ASSERT_TRUE(record);
    EXPECT_NE(record->body.find(R"("ShowAds":true)"), std::string::npos) << record->body;
}

}  // namespace
}  // namespace ProductServerTest
