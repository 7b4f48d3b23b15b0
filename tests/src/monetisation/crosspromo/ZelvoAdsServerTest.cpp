// The service against the real product server with its seeded demo data.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "engine/core/Random.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "tests/apps/product-server/ServerProcess.h"
#include "tests/src/monetisation/crosspromo/CrossPromoTestSupport.h"

namespace CrossPromoTest {
namespace {

// Overlapping matches count too, because the search resumes one character after each match starts:
// "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The cached files, each with its link.
std::vector<std::string> CachedLinks(const std::filesystem::path& cache) {
    // The links keep the order in which the folders are listed, and the test compares the lists of
    // two runs element by element, order included.
    std::vector<std::string> links;
    for (const auto& folder : Engine::Files::List(cache)) {
        for (const auto& file : Engine::Files::List(folder))
            links.push_back(folder.filename().string() + "/" + file.filename().string());
    }
    return links;
}

class ProductServer : public ServiceFixture {
  protected:
    void SetUp() override {
        // Port 0 means that no server came up; a fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_NE(server_.Port(), 0);
        UseServer(server_.BaseUrl());
        Author(kAllKinds);
    }

    ZelvoAds* StartedAndReady() {
        ZelvoAds* service = MakeService();
        service->Initialize();
        // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT; after a
        // timeout the failure is recorded and the service is still returned.
        EXPECT_TRUE(StepUntil([&] {
            return service->isIconAdReady && service->isBannerAdReady &&
                   service->isInterstitialAdReady && service->isInterstitialVideoAdReady &&
                   service->isVideoAdReady && service->isNativeAdReady &&
                   service->isNativeVideoAdReady;
        }));
        return service;
    }

    // Each test has its own fixture object and so its own server process, whose request log holds
    // that test's requests alone. Logging must be on, as the tests count lines in it.
    ProductServerTest::ServerProcess server_{/*logRequests=*/true};
};

TEST_F(ProductServer, StartUpCachesTheSeededCreativesAndASecondRunDownloadsNothing) {
    Engine::LogCapture log;
    ZelvoAds* first = StartedAndReady();
    // Kinds that share a file may fetch it side by side, so count the downloads made.
    const int downloads = log.Count(Engine::LogLevel::Info, "Coinvey: Ads download Complete.");
    EXPECT_EQ(first->projects, (std::vector<int32_t>{2001, 2002, 2003}));
    ASSERT_EQ(first->adData.size(), 3u);
    EXPECT_EQ(first->adData[0].name, "Sky Patrol");
    EXPECT_EQ(first->adData[0].interstitialFileLink.size(), 3u);
    EXPECT_EQ(first->adData[0].promoMessage,
              (std::vector<std::string>{"Fly the city skies!", "New missions every week."}));
    const std::vector<std::string> cached = CachedLinks(folder_ / "house-ads");
    ASSERT_FALSE(cached.empty());
    // A byte-for-byte comparison with the file the server serves shows that nothing was cut short
    // or stored under another link.
    for (const std::string& link : cached) {
        EXPECT_EQ(Engine::Files::ReadAll(CachePath(link), Engine::Files::kMegabyte),
                  Engine::Files::ReadAll(server_.FilesDir() / link, Engine::Files::kMegabyte))
            << link;
    }
    runtime_.DestroyNow(&first->GetSceneObject());
    // The server writes its log line around its answer; wait for every one.
    EXPECT_TRUE(StepUntil([&] { return Count(server_.Log(), "GET /zelvoads/ads/") == downloads; }));

    // A later run within the week, with the same seed: the same ads, all from the cache.
    runtime_.Service<Engine::RandomSource>().SetSeed(Engine::RandomSource::kDefaultSeed);
    StartedAndReady();
    EXPECT_EQ(CachedLinks(folder_ / "house-ads"), cached);
    // The server is stopped before its log is read, so the lines of the second run are complete
    // when they are counted.
    ASSERT_EQ(server_.Stop(SIGTERM), 0);
    const std::string requests = server_.Log();
    // The total still equals the first run's downloads, so the second run fetched no file. The
    // list of creatives is not cached: one request per run makes 2.
    EXPECT_EQ(Count(requests, "GET /zelvoads/ads/"), downloads) << requests;
    EXPECT_EQ(Count(requests, "POST /zelvoads/scripts/fetchcpadurl.php 200"), 2) << requests;
}

TEST_F(ProductServer, StagedRefusalsLeaveTheServiceUninitialised) {
    struct Case {
        std::vector<std::string> admin;
    };
    const Case cases[] = {
        {{"project", "set", "--id", "1001", "--cross-promo", "off"}},
        {{"message", "clear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.admin[0]);
        ASSERT_EQ(server_.Admin(c.admin), 0);
        ZelvoAds* service = MakeService();
        service->Initialize();
        StepUntil(
            [&] { return Count(server_.Log(), "POST /zelvoads/scripts/fetchcpproject.php") > 0; });
        // That something does not happen cannot be waited for, so extra frames give the service
        // time to act on the reply before the flags are read.
        StepFrames(20);
        EXPECT_FALSE(service->isInitialized);
        EXPECT_TRUE(service->adData.empty());
        runtime_.DestroyNow(&service->GetSceneObject());
    }
}

}  // namespace
}  // namespace CrossPromoTest
