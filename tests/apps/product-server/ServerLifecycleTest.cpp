// Start-up and shutdown of the real binary.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

TEST(ServerLifecycle, InterruptAndTerminateShutDownCleanly) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        ServerProcess server;
        ASSERT_NE(server.Port(), 0);
        // A kept-alive connection must not hold the shutdown up.
        httplib::Client client("127.0.0.1", server.Port());
        client.set_keep_alive(true);
        ASSERT_TRUE(client.Get("/getconfig/pubvendors"));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(server.Stop(signal), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

TEST(ServerLifecycle, RequestLogHasOneLinePerRequestAndNoSecrets) {
    ServerProcess server(/*logRequests=*/true);
    ASSERT_NE(server.Port(), 0);
    ASSERT_TRUE(server.Post(
        "/vrenn/fetchproject.php",
        {{"ProjectId", kProjectId}, {"Signature", kSignature}, {"Platform", "Google"}}));
    ASSERT_TRUE(server.Get("/zelvoads/ads/2001/none.png"));
    ASSERT_FALSE(server.RawGet("/zelvoads/ads/2001/x%0aforged%20line").empty());
    ASSERT_EQ(server.Stop(SIGTERM), 0);
    const std::string log = server.Log();
    EXPECT_NE(log.find("product-server: 127.0.0.1 POST /vrenn/fetchproject.php 200 "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("GET /zelvoads/ads/2001/none.png 404 "), std::string::npos) << log;
    EXPECT_EQ(log.find(kSignature), std::string::npos) << "signature written to the log";
    EXPECT_EQ(log.find("\nforged"), std::string::npos) << "a request path broke a log line";
    EXPECT_NE(log.find("x?forged line"), std::string::npos) << log;
}

TEST(ServerLifecycle, ServeRefusesAMissingDatabase) {
    const auto folder = std::filesystem::temp_directory_path() / "product-server-no-such-db";
    EXPECT_EQ(RunProductServer(
                  {"serve", "--db", (folder / "none.db").string(), "--files", folder.string()}),
              1);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.db"));
}

TEST(ServerLifecycle, SeedKeepsAnExistingDatabaseUnlessForced) {
    ServerProcess server;
    ASSERT_EQ(server.Admin(
                  {"record", "set", "--id", "1001", "--platform", "Google", "--show-ads", "off"}),
              0);
    const std::vector<std::string> seed = {"seed", "--db", server.DbPath().string(), "--files",
                                           server.FilesDir().string()};
    EXPECT_EQ(RunProductServer(seed), 1);
    auto forced = seed;
    forced.push_back("--force");
    EXPECT_EQ(RunProductServer(forced), 0);
    // The running server reads the replaced data at once.
    auto record =
        server.Post("/vrenn/fetchproject.php",
                    {{"ProjectId", kProjectId}, {"Signature", kSignature}, {"Platform", "Google"}});
    ASSERT_TRUE(record);
    EXPECT_NE(record->body.find(R"("ShowAds":true)"), std::string::npos) << record->body;
}

TEST(ServerLifecycle, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunProductServer({"serve", "--db"}), 2);
    EXPECT_EQ(RunProductServer({"serve", "--files", "x"}), 2);
    EXPECT_EQ(RunProductServer({"serve", "--db", "x", "--files", "y", "--port", "70000"}), 2);
    EXPECT_EQ(RunProductServer({"launch"}), 2);
    EXPECT_EQ(RunProductServer({"--help"}), 0);
}

}  // namespace
}  // namespace ProductServerTest
