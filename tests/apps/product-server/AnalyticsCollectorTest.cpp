// The analytics collector's reading of a batch and its storing, without the HTTP layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/product-server/AnalyticsCollector.h"
#include "apps/product-server/Schema.h"
#include "apps/product-server/Sqlite.h"
#include "tests/support/TempFolder.h"

namespace ProductServer {
namespace {

std::string Events(size_t count) {
    std::string body = "[";
    for (size_t i = 0; i < count; ++i)
        body += std::string(i == 0 ? "" : ",") + R"({"category":"progression"})";
    return body + "]";
}

TEST(AnalyticsCollector, ReadsEachEventWithItsCategoryAsJson) {
    const CollectedBatch batch =
        ParseAnalyticsBatch(R"([{"category":"progression","status":"Start","progression":["1"]},)"
                            R"( {"category":"ad","action":"Show","placement":"A \"B\""}])");
    ASSERT_EQ(batch.error, "");
    ASSERT_EQ(batch.events.size(), 2u);
    EXPECT_EQ(batch.events[0].category, "progression");
    EXPECT_EQ(batch.events[0].event,
              R"({"category":"progression","progression":["1"],"status":"Start"})");
    EXPECT_EQ(batch.events[1].category, "ad");
    EXPECT_EQ(batch.events[1].event, R"({"action":"Show","category":"ad","placement":"A \"B\""})");
    EXPECT_EQ(ParseAnalyticsBatch(Events(kMaxCollectedEvents)).events.size(), kMaxCollectedEvents);
}

TEST(AnalyticsCollector, RefusesWhatIsNotABatchOfEvents) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a JSON array"},
        {"[{\"category\":\"ad\"}", "not a JSON array"},
        {"{\"category\":\"ad\"}", "not a JSON array"},
        {"category=ad", "not a JSON array"},
        {"[]", "no events"},
        {Events(kMaxCollectedEvents + 1), "more than 100 events"},
        {"[{\"category\":\"ad\"},3]", "not a JSON object"},
        {"[{\"category\":\"ad\"},{}]", "no category"},
        {"[{\"category\":\"\"}]", "no category"},
        {"[{\"category\":[\"ad\"]}]", "no category"},
        {"[{\"category\":\"ad\"}] trailing", "not a JSON array"},
        {"[{\"category\":\"ad\",\"id\":\"x\"}]", "malformed id"},
        {"[{\"category\":\"ad\",\"id\":7}]", "malformed id"},
        {"[{\"category\":\"ad\",\"id\":\"0123456789ABCDEF0123456789ABCDEF\"}]", "malformed id"},
    };
    for (const auto& [body, error] : cases) {
        SCOPED_TRACE(body.substr(0, 60));
        const CollectedBatch batch = ParseAnalyticsBatch(body);
        EXPECT_NE(batch.error.find(error), std::string::npos) << batch.error;
        EXPECT_TRUE(batch.events.empty());
    }
}

// A fresh database with the server's tables in the folder; returns its path.
std::string CreateDatabase(const TestSupport::TempFolder& folder) {
    const std::string path = (folder / "db.sqlite").string();
    Database db(path, Database::Mode::CreateIfMissing);
    CreateSchema(db);
    return path;
}

class AnalyticsStore : public ::testing::Test {
  protected:
    TestSupport::TempFolder folder_{"analytics-collector-test"};
    Store store_{CreateDatabase(folder_)};
};

TEST_F(AnalyticsStore, StoresAWholeBatchAndNothingOfARefusedOne) {
    const Reply refused = CollectAnalytics(store_, R"([{"category":"ad"},{"category":7}])");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, "Invalid request: an event has no category");
    EXPECT_TRUE(store_.AnalyticsEvents().empty());

    const Reply stored =
        CollectAnalytics(store_, R"([{"category":"ad"},{"category":"x'); DROP TABLE y; --"}])");
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, R"({"Stored":2})");
    const std::vector<AnalyticsEventRow> rows = store_.AnalyticsEvents();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].event, R"({"category":"ad"})");
    EXPECT_EQ(rows[1].category, "x'); DROP TABLE y; --");
}

// A batch posted again, its answer lost the first time, is stored once; events without an
// id (older clients) cannot be told apart and are all kept.
TEST_F(AnalyticsStore, AnEventWhoseIdIsStoredIsLeftOut) {
    const std::string batch = R"([{"id":"0123456789abcdef0123456789abcdef","category":"ad"},)"
                              R"( {"id":"fedcba9876543210fedcba9876543210","category":"ad"}])";
    EXPECT_EQ(CollectAnalytics(store_, batch).body, R"({"Stored":2})");
    const Reply again = CollectAnalytics(store_, batch);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, R"({"Stored":0})");
    const std::string oneNew = R"([{"id":"0123456789abcdef0123456789abcdef","category":"ad"},)"
                               R"( {"id":"00000000000000000000000000000001","category":"ad"}])";
    EXPECT_EQ(CollectAnalytics(store_, oneNew).body, R"({"Stored":1})");
    EXPECT_EQ(CollectAnalytics(store_, R"([{"category":"ad"},{"category":"ad"}])").body,
              R"({"Stored":2})");
    const std::vector<AnalyticsEventRow> rows = store_.AnalyticsEvents();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].id, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(rows[1].id, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(rows[2].id, "00000000000000000000000000000001");
    EXPECT_EQ(rows[3].id, "");
    EXPECT_EQ(rows[4].id, "");
}

}  // namespace
}  // namespace ProductServer
