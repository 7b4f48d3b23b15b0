#include <gtest/gtest.h>

#include "apps/product-server/Sqlite.h"
#include "tests/support/TempFolder.h"

namespace ProductServer {
namespace {

std::int64_t CountRows(Database& db) {
    auto query = db.Cached("SELECT count(*) FROM rows");
    query->Step();
    return query->Int(0);
}

// The queries of one request read one snapshot, whatever the admin commands write meanwhile;
// the next request sees the change.
TEST(ReadTransaction, QueriesOfOneRequestReadOneSnapshot) {
    TestSupport::TempFolder folder("read-transaction-test");
    const std::string path = (folder / "db.sqlite").string();
    Database writer(path, Database::Mode::CreateIfMissing);
    writer.Execute(
        "PRAGMA journal_mode = WAL; CREATE TABLE rows (x INTEGER); INSERT INTO rows "
        "VALUES (1)");
    Database reader(path, Database::Mode::OpenExisting);
    {
        const ReadTransaction read(reader);
        EXPECT_EQ(CountRows(reader), 1);
        writer.Execute("INSERT INTO rows VALUES (2)");
        EXPECT_EQ(CountRows(reader), 1);
    }
    EXPECT_EQ(CountRows(reader), 2);
    // Ended transactions leave none open: a second one begins cleanly.
    const ReadTransaction again(reader);
    EXPECT_EQ(CountRows(reader), 2);
}

}  // namespace
}  // namespace ProductServer
