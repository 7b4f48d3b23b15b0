// The analytics collector through the real server: batches stored, bad ones refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/product-server/Sqlite.h"
#include "apps/product-server/Store.h"
#include "tests/apps/product-server/ServerProcess.h"
#include "tests/support/TempFolder.h"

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

// The game posts a batch again when the answer to the first post was lost (killed between the
// server storing it and the reply arriving): each event is stored once, and both posts are
// answered 200 so that the game lets the batch go.
TEST_F(AnalyticsCollect, TheSameBatchPostedTwiceIsStoredOnce) {
    const std::string batch =
        R"([{"id":"0123456789abcdef0123456789abcdef","category":"impression","revenue":0.002},)"
        R"( {"id":"fedcba9876543210fedcba9876543210","category":"ad","placement":"A"}])";
    for (const char* expected : {R"({"Stored":2})", R"({"Stored":0})"}) {
        auto reply = PostJson(batch);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, expected);
    }
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].event, R"({"category":"impression","id":"0123456789abcdef0123456789abcdef",)"
                             R"("revenue":0.002})");
    EXPECT_EQ(rows[1].id, "fedcba9876543210fedcba9876543210");
}

// Clearing is done once nothing is left, so clearing an empty collection succeeds as well.
TEST_F(AnalyticsCollect, ClearRemovesEveryEventAndSucceedsOnAnEmptyCollection) {
    auto reply = PostJson(R"([{"category":"ad","placement":"A"},{"category":"progression"}])");
    ASSERT_TRUE(reply);
    ASSERT_EQ(Stored().size(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(RunProductServer({"analytics", "clear", "--db", server.DbPath().string()}), 0);
        EXPECT_TRUE(Stored().empty());
    }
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

// A database of the first collector's build: its table has no event ids yet. Serving it adds
// the column, keeps the rows stored before, and repeats are then left out.
TEST(AnalyticsCollectOldDatabase, ServeAddsEventIdsToTheFirstCollectorsTable) {
    const ServerProcess server(false, {}, [](const std::filesystem::path& db) {
        ProductServer::Database(db.string(), ProductServer::Database::Mode::OpenExisting)
            .Execute(
                "DROP TABLE analytics_events;"
                "CREATE TABLE analytics_events (id INTEGER PRIMARY KEY,"
                " received_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
                " category TEXT NOT NULL, event TEXT NOT NULL);"
                "INSERT INTO analytics_events (category, event)"
                " VALUES ('progression', '{\"category\":\"progression\"}');");
    });
    ASSERT_NE(server.Port(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    const std::string batch = R"([{"id":"0123456789abcdef0123456789abcdef","category":"ad"}])";
    for (const char* expected : {R"({"Stored":1})", R"({"Stored":0})"}) {
        auto reply = client.Post(kCollect, batch, "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, expected);
    }
    const auto rows = ProductServer::Store(server.DbPath().string()).AnalyticsEvents();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].event, R"({"category":"progression"})");
    EXPECT_EQ(rows[0].id, "");
    EXPECT_EQ(rows[1].id, "0123456789abcdef0123456789abcdef");
}

// The admin commands open the database without a server having served it first, so they too
// upgrade a database an older build made instead of failing on the missing table.
TEST(AnalyticsCollectOldDatabase, AdminCommandsAddTheCollectorsTableToADatabaseWithoutIt) {
    const TestSupport::TempFolder folder("product-server-test");
    const std::string db = (folder.Path() / "old.db").string();
    ASSERT_EQ(RunProductServer({"seed", "--db", db, "--files", (folder.Path() / "files").string()}),
              0);
    ProductServer::Database(db, ProductServer::Database::Mode::OpenExisting)
        .Execute("DROP TABLE analytics_events");
    EXPECT_EQ(RunProductServer({"analytics", "list", "--db", db}), 0);
    EXPECT_TRUE(ProductServer::Store(db).AnalyticsEvents().empty());
}

}  // namespace
}  // namespace ProductServerTest
