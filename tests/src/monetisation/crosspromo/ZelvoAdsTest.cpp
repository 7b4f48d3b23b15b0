// The service against a loopback server of the test's own, whose replies and files each test
// sets and breaks.
#include "src/monetisation/crosspromo/ZelvoAds.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "src/monetisation/crosspromo/CrossPromoDump.h"
#include "src/monetisation/crosspromo/ZelvoURLs.h"
#include "tests/src/monetisation/crosspromo/CrossPromoTestSupport.h"

namespace CrossPromoTest {
namespace {

using Engine::LogLevel;

// The reply is two JSON documents parted by a line break: first the project ids, then the promo
// messages by project. A reply with the first alone counts as unreadable, as a case in
// StartUpStopsOnReplies shows.
constexpr const char* kProjects =
    R"({"Data":[{"Id":7},{"Id":9}]})"
    "\n"
    R"({"Data":[{"Project":7,"PromoMessage":"Fly!"},{"Project":9,"PromoMessage":"Race!"}]})";

// Project 7 has three images where project 9 has one, so repeated interstitial requests can move
// from one image to the next.
const char* const kFiles7[] = {"7/icon.png", "7/a.png", "7/b.png",
                               "7/c.png",    "7/v.shv", "7/iv.shv"};

// The comma goes before each row but the first, and an empty list gives {"Data":[]}, which is
// still a valid reply.
std::string Rows(const std::vector<std::string>& rows) {
    std::string joined;
    for (const std::string& row : rows)
        joined += (joined.empty() ? "" : ",") + row;
    return "{\"Data\":[" + joined + "]}";
}

// Sets up two complete projects, 7 and 9, on a loopback server. A test changes the replies or
// files it cares about before it starts the service, since start-up reads them once. Which of the
// two projects comes first depends on the seeded order, so tests either break the files of both or
// cut the reply down to project 7.
class Service : public ServiceFixture {
  protected:
    void SetUp() override {
        UseServer(server_.Url("/"));
        server_.SetProjectsReply(kProjects);
        server_.SetAdUrlsReply(
            Rows({Row(7, 1, "7/icon.png"), Row(7, 2, "7/a.png"), Row(7, 2, "7/b.png"),
                  Row(7, 2, "7/c.png"), Row(7, 4, "7/v.shv"), Row(7, 7, "7/iv.shv"),
                  Row(9, 1, "9/icon.png"), Row(9, 2, "9/a.png"), Row(9, 4, "9/v.shv"),
                  Row(9, 7, "9/iv.shv")}));
        // The content names its own link, so a cached file that holds another file's bytes is
        // noticed.
        for (const char* link : kFiles7)
            server_.SetFile(link, std::string("bytes of ") + link);
        for (const char* link : {"9/icon.png", "9/a.png", "9/v.shv", "9/iv.shv"})
            server_.SetFile(link, std::string("bytes of ") + link);
    }

    // Can only become true where the settings switch on all seven kinds, as kAllKinds does, or
    // where a test requests the others itself.
    static bool AllReady(const ZelvoAds& service) {
        return service.isIconAdReady && service.isBannerAdReady && service.isInterstitialAdReady &&
               service.isInterstitialVideoAdReady && service.isVideoAdReady &&
               service.isNativeAdReady && service.isNativeVideoAdReady;
    }

    // Starts a service and steps until its start-up chain is over.
    ZelvoAds* Started() {
        ZelvoAds* service = MakeService();
        service->Initialize();
        // Two waits are needed: isInitialized tells that the inventory is built, while
        // InitRequest() stays true as long as the first requests of the switched-on kinds are
        // being worked through. A test whose start-up is meant to fail cannot use this helper, as
        // the first wait would time out.
        EXPECT_TRUE(StepUntil([&] { return service->isInitialized; }));
        EXPECT_TRUE(StepUntil([&] { return !service->InitRequest(); }));
        return service;
    }

    FakePromoServer server_;
};

TEST_F(Service, StartUpBuildsTheInventoryAndFillsTheCache) {
    Author(kAllKinds);
    Engine::LogCapture log;
    ZelvoAds* service = MakeService();
    int initialized = 0;
    // The handler is added before Initialize(), so the single event of start-up cannot be missed.
    service->OnAdsInitialized().Add(*service, [&] { ++initialized; });
    service->Initialize();
    ASSERT_TRUE(StepUntil([&] { return AllReady(*service); }));

    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(service->projects, (std::vector<int32_t>{7, 9}));
    ASSERT_EQ(service->adData.size(), 2u);
    EXPECT_EQ(service->adData[1].promoMessage, std::vector<std::string>{"Race!"});
    EXPECT_EQ(ZelvoInteractive::ZelvoAds::ZelvoURLs::AD_BASE(), server_.Url("/zelvoads/ads/"));
    EXPECT_EQ(server_.ProjectsForm(),
              "ProjectId=1001&Signature=a9f3c2e1d4b5&Platform=Google&Brand=Amberfall&"
              "Category=Action");
    // The projects are sent as numbered fields in the order of the projects list, and Count is
    // their number: 7 and 9 give ProjectId1, ProjectId2 and Count=2.
    EXPECT_EQ(server_.AdUrlsForm(),
              "ProjectId1=7&ProjectId2=9&Signature=a9f3c2e1d4b5&Platform=Google&Count=2");
    // Every file of each kind's current ad is in the cache, whole.
    for (const AdTypes kind : {AdTypes::ICON, AdTypes::INTERSTITIALVIDEO, AdTypes::NATIVEVIDEO}) {
        const int32_t index = service->CurrentAdIndex(kind);
        ASSERT_GE(index, 0);
        const auto& icon = service->adData[static_cast<size_t>(index)].iconFileLink;
        EXPECT_EQ(Engine::Files::ReadAll(CachePath(*icon), 1024), "bytes of " + *icon);
    }
    StepUntil([&] { return !service->InitRequest(); });
    EXPECT_FALSE(service->InitRequest());
    // With the chain over, neither a queued request nor a handler may remain, or a later request
    // of the game could set the chain going again.
    EXPECT_TRUE(service->RequestQueues().empty());
    EXPECT_TRUE(service->OnAdRequestInitCompleted().Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Coinvey: Ads download Complete."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "view template"))
        << "the templates are content, which this runtime has not registered";
}

TEST_F(Service, TheStateDumpShowsProjectsOrdersReadinessAndCachedFiles) {
    using ZelvoInteractive::ZelvoAds::DumpCrossPromoState;
    // Has to come before Started(), as the dump is null only while there is no service.
    EXPECT_TRUE(DumpCrossPromoState().is_null()) << "no service yet";
    Author(R"({"enableIconAd": true, "enableVideoAd": false, "enableNativeVideoAd": false})");
    ZelvoAds* service = Started();
    ASSERT_TRUE(StepUntil([&] { return service->isIconAdReady; }));
    const auto state = DumpCrossPromoState();
    EXPECT_EQ(state["isInitialized"], true);
    EXPECT_EQ(state["projects"], nlohmann::ordered_json::parse("[7, 9]"));
    // The two video kinds go through the projects in the same order.
    EXPECT_EQ(state["orders"]["VIDEO"], state["orders"]["NATIVEVIDEO"]);
    EXPECT_EQ(state["orders"]["ICON"].size(), 2u);
    EXPECT_EQ(state["ready"]["ICON"], true);
    EXPECT_EQ(state["ready"]["VIDEO"], false);
    const std::string icon =
        *service->adData[static_cast<size_t>(service->CurrentAdIndex(AdTypes::ICON))].iconFileLink;
    // Only icons are switched on and only the current ad's file is fetched, so one file is cached
    // although two projects have icons.
    ASSERT_EQ(state["cachedFiles"].size(), 1u);
    EXPECT_EQ(state["cachedFiles"][0]["file"], icon);
    EXPECT_GE(state["cachedFiles"][0]["ageHours"].get<double>(), 0);
    EXPECT_LT(state["cachedFiles"][0]["ageHours"].get<double>(), 1);
}

TEST_F(Service, InitializeStartsOnceAndNeverAgainAfterAFailedStartUp) {
    Author(kAllKinds);
    ZelvoAds* service = Started();
    service->Initialize();
    StepFrames(10);
    EXPECT_EQ(server_.ProjectsRequests(), 1);

    // The project id is shared by all services, and -1 stands for a project not yet synced. It is
    // set back before the second Initialize(), so that the only thing left to hold start-up back
    // is that it has already begun.
    ZelvoInteractive::Shared::SharedUtils::ProjectID = -1;
    Engine::LogCapture log;
    ZelvoAds* unsynced = MakeService();
    unsynced->Initialize();
    ASSERT_TRUE(StepUntil([&] {
        return log.Contains(LogLevel::Info, "Project Id Not Created. Sync Project First");
    }));
    ZelvoInteractive::Shared::SharedUtils::ProjectID = kProjectId;
    unsynced->Initialize();
    unsynced->RequestIconAd();  // asks for start-up too, which has begun
    StepFrames(10);
    EXPECT_TRUE(unsynced->startInitialized);
    EXPECT_FALSE(unsynced->isInitialized);
    // The one request is the first service's; the unsynced one never got as far as the server.
    EXPECT_EQ(server_.ProjectsRequests(), 1);
}

TEST_F(Service, FreshFilesMakeKindsReadyWithoutDownloading) {
    Author(kAllKinds);
    ZelvoAds* first = Started();
    ASSERT_TRUE(StepUntil([&] { return AllReady(*first); }));
    const int downloads = server_.AllFileRequests();
    // The first service is destroyed before the second is made, so the second can take its
    // readiness only from the files on disk.
    runtime_.DestroyNow(&first->GetSceneObject());

    // A later run with the same seed (so the same orders) and the same cache: every kind is
    // ready within the chain's first call.
    runtime_.Service<Engine::RandomSource>().SetSeed(Engine::RandomSource::kDefaultSeed);
    ZelvoAds* second = Started();
    EXPECT_TRUE(AllReady(*second));
    EXPECT_EQ(server_.AllFileRequests(), downloads);

    int videoReady = 0;
    second->OnVideoAdReady().Add(*second, [&] { ++videoReady; });
    // With the file fresh there is nothing to wait for: the flag is set and the event raised
    // inside this call, with no frame stepped. A caller must therefore add its handler before it
    // makes the request.
    second->RequestVideoAd();
    EXPECT_TRUE(second->isVideoAdReady) << "synchronously";
    EXPECT_EQ(videoReady, 1);
}

TEST_F(Service, AFileIsFreshFor167HoursButNot168) {
    Author(R"({"enableIconAd": true, "enableVideoAd": false, "enableNativeVideoAd": false})");
    ZelvoAds* service = Started();
    ASSERT_TRUE(service->isIconAdReady);
    const std::string icon =
        *service->adData[static_cast<size_t>(service->CurrentAdIndex(AdTypes::ICON))].iconFileLink;
    // The clock is set relative to the file's own creation time, so the ages are exact whenever
    // the test runs.
    const auto made = Engine::Files::CreationTime(CachePath(icon));
    ASSERT_TRUE(made);
    const double madeSeconds = std::chrono::duration<double>(made->time_since_epoch()).count();
    auto& clock = runtime_.Service<Engine::WallClock>();

    // 167 hours are 601200 s, inside the week of 604800 s. The request count stays at the 1 made
    // by start-up.
    clock.Set(madeSeconds + 167 * 3600.0);
    service->RequestIconAd();
    EXPECT_TRUE(service->isIconAdReady);
    EXPECT_EQ(server_.FileRequests(icon), 1);

    // At exactly 168 hours the file is already stale. With -1 its age is negative, which must not
    // pass as "less than a week". The file fetched in the first round is no older than the one
    // before, so -1 still puts the clock ahead of its creation.
    for (const double hoursAgo : {168.0, -1.0}) {  // a week old, or made "in the future"
        clock.Set(madeSeconds + hoursAgo * 3600.0);
        const int before = server_.FileRequests(icon);
        service->RequestIconAd();
        // A stale file takes readiness away at once, within the request; it comes back only when
        // the new download is done.
        EXPECT_FALSE(service->isIconAdReady) << hoursAgo;
        ASSERT_TRUE(StepUntil([&] { return service->isIconAdReady; })) << hoursAgo;
        EXPECT_EQ(server_.FileRequests(icon), before + 1) << hoursAgo;
    }
}

TEST_F(Service, AFailedDownloadIsNeverCountedAndLeavesNoFile) {
    struct Case {
        const char* what;
        FileMode mode;
        size_t limit;
    };
    // The last case serves the file whole, but its 27 bytes exceed the limit of 8. The other two
    // stay far below their limit, so only the server's answer can fail them.
    const Case cases[] = {{"missing", FileMode::Missing, 1024},
                          {"cut short", FileMode::Truncated, 1024},
                          {"over the size limit", FileMode::Whole, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a data folder and a runtime of its own, so no cached file or service of
        // the case before can make the kind ready.
        TestSupport::TempFolder data{"crosspromo-case"};
        Engine::Files::SetDataDirectory(data.Path());
        Engine::Runtime runtime;
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = server_.Url("/");
        runtime.Resources().RegisterValue(
            ZelvoInteractive::Plexa::KeshSettings::kResourcePath,
            std::make_shared<Engine::TextResource>(R"({"enableVideoAd": true,
                "enableNativeVideoAd": false})"));
        // Both projects' videos are broken, since either may be the first in the order.
        for (const char* link : {"7/v.shv", "9/v.shv"})
            server_.SetFile(link, "a video file of some length", c.mode);
        Engine::LogCapture log;
        ZelvoAds* service = nullptr;
        runtime.Construct([&] { service = runtime.CreateObject("P")->AddComponent<ZelvoAds>(); });
        // The limit must be in place before Initialize(), because start-up itself requests the
        // video.
        service->maxDownloadBytes = c.limit;
        service->Initialize();
        EXPECT_TRUE(StepUntil(runtime, [&] {
            return log.Contains(LogLevel::Info, "Coinvey: Ads download Failed.");
        }));
        // The failure is logged before the chain is known to have moved on, so a few more frames
        // are stepped before the state is checked.
        for (int i = 0; i < 10; ++i)
            runtime.Step(1.0f / 60.0f);
        EXPECT_FALSE(service->isVideoAdReady);
        EXPECT_EQ(service->FilesCounter(AdTypes::VIDEO), 0);
        EXPECT_FALSE(service->InitRequest()) << "the chain went on past the failed file";
        for (const char* link : {"7/v.shv", "9/v.shv"})
            EXPECT_FALSE(Engine::Files::Exists(data / "house-ads" / link)) << link;
        // The project folder may or may not have been made; either will do as long as nothing is
        // in it.
        EXPECT_TRUE(Engine::Files::List(data / "house-ads" / "7").empty() ||
                    !Engine::Files::Exists(data / "house-ads" / "7"))
            << "no temporary file left";
    }
}

TEST_F(Service, AFileThatCannotBeWrittenIsNotCounted) {
    Author(R"({"enableIconAd": true, "enableVideoAd": false, "enableNativeVideoAd": false})");
    // A file where the project folders should be.
    ASSERT_TRUE(Engine::Files::CreateDirectories(folder_ / "house-ads"));
    // A plain file that bears the project's name makes it impossible to create the folder, so the
    // download succeeds and the write fails. Such a file is handled like a failed download and the
    // blocking file is left as it was.
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder_ / "house-ads" / "7", "in the way"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder_ / "house-ads" / "9", "in the way"));
    Engine::LogCapture log;
    ZelvoAds* service = Started();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Coinvey: Ads download Failed."));
    EXPECT_FALSE(service->isIconAdReady);
    EXPECT_EQ(Engine::Files::ReadAll(folder_ / "house-ads" / "7", 100), "in the way");
}

TEST_F(Service, AFailedFileStillMovesTheStartUpChainOn) {
    // Native ads can become ready here only if the chain goes on after the failed video, which
    // both projects lack.
    Author(R"({"enableVideoAd": true, "enableNativeAd": true, "enableNativeVideoAd": false})");
    server_.SetFile("7/v.shv", "", FileMode::Missing);
    server_.SetFile("9/v.shv", "", FileMode::Missing);
    ZelvoAds* service = Started();
    EXPECT_FALSE(service->isVideoAdReady);
    EXPECT_TRUE(StepUntil([&] { return service->isNativeAdReady; }));
}

TEST_F(Service, AnInterstitialVideoIsReadyOnlyWithItsThirdFile) {
    // The video kinds are switched off so that start-up does not ask for files, and with one
    // project the current ad is certain. What is counted below then comes from the test's own
    // request.
    Author(R"({"enableVideoAd": false, "enableNativeVideoAd": false})");
    server_.SetProjectsReply("{\"Data\":[{\"Id\":7}]}\n{\"Data\":[]}");
    server_.SetFile("7/iv.shv", "interstitial video", FileMode::Held);
    ZelvoAds* service = Started();
    service->RequestInterstitialVideoAd();  // the video (held), image a and the icon
    // Image and icon make 2 of the 3 files. The extra frames show that the count stays there and
    // that two files are not enough while the video is held.
    ASSERT_TRUE(StepUntil([&] { return service->FilesCounter(AdTypes::INTERSTITIALVIDEO) == 2; }));
    StepFrames(5);
    EXPECT_FALSE(service->isInterstitialVideoAdReady);
    EXPECT_TRUE(Engine::Files::Exists(CachePath("7/a.png")));
    EXPECT_TRUE(Engine::Files::Exists(CachePath("7/icon.png")));
    server_.Release();
    ASSERT_TRUE(StepUntil([&] { return service->isInterstitialVideoAdReady; }));
    // The counter goes back to 0 once the kind is ready, so 0 means either that nothing has
    // arrived or that the request is complete; only the flag tells which.
    EXPECT_EQ(service->FilesCounter(AdTypes::INTERSTITIALVIDEO), 0);
}

TEST_F(Service, FilesOfAReplacedRequestAreNotCounted) {
    Author(R"({"enableVideoAd": false, "enableNativeVideoAd": false})");
    server_.SetAdUrlsReply(Rows({Row(7, 1, "7/icon.png"), Row(7, 2, "7/a.png"),
                                 Row(7, 2, "7/b.png"), Row(7, 2, "7/c.png")}));
    server_.SetProjectsReply("{\"Data\":[{\"Id\":7}]}\n{\"Data\":[]}");
    ZelvoAds* service = Started();
    // The icon is fetched first so that it is fresh later on. Each interstitial request then
    // counts it within the call, which is why the counter is 1 right after the first one.
    service->RequestIconAd();
    ASSERT_TRUE(StepUntil([&] { return service->isIconAdReady; }));

    server_.SetFile("7/a.png", "image a", FileMode::Held);
    server_.SetFile("7/c.png", "", FileMode::Missing);
    service->RequestInterstitialAd();  // image a (held) and the fresh icon
    EXPECT_EQ(service->FilesCounter(AdTypes::INTERSTITIAL), 1);
    // The replacement must wait until the server has image a's request; otherwise there might be
    // no download under way to replace.
    ASSERT_TRUE(StepUntil([&] { return server_.FileRequests("7/a.png") == 1; }));
    service->RequestInterstitialAd();  // image b and the icon: replaces the first
    // Image b and the icon make 2, so the kind is ready and the counter returns to 0. Image a,
    // once released, is still stored in the cache, but counting it would leave a 1 behind and make
    // the next request ready one file too early.
    ASSERT_TRUE(StepUntil([&] { return service->isInterstitialAdReady; }));
    server_.Release();
    ASSERT_TRUE(StepUntil([&] { return Engine::Files::Exists(CachePath("7/a.png")); }));
    StepFrames(5);
    EXPECT_EQ(service->FilesCounter(AdTypes::INTERSTITIAL), 0) << "the late image was not counted";

    service->RequestInterstitialAd();  // image c fails: only the icon counts
    ASSERT_TRUE(StepUntil([&] { return server_.FileRequests("7/c.png") == 1; }));
    StepFrames(10);
    EXPECT_FALSE(service->isInterstitialAdReady);
    EXPECT_EQ(service->FilesCounter(AdTypes::INTERSTITIAL), 1);
}

TEST_F(Service, ALinkLeavingTheCacheIsNeverRequestedOrWritten) {
    Author(R"({"enableIconAd": true, "enableVideoAd": false, "enableNativeVideoAd": false})");
    server_.SetProjectsReply("{\"Data\":[{\"Id\":7}]}\n{\"Data\":[]}");
    // The link starts with its project's folder but climbs out again: from house-ads/7 two steps
    // up lead to the data folder, where SavedGame.json lies. The server does have the file, so
    // only the refusal keeps the save from being overwritten.
    server_.SetAdUrlsReply(Rows({Row(7, 1, "7/../../SavedGame.json")}));
    server_.SetFile("7/../../SavedGame.json", "overwritten!");
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder_ / "SavedGame.json", "the save"));
    Engine::LogCapture log;
    ZelvoAds* service = Started();
    service->RequestIconAd();
    StepFrames(10);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "\"7/../../SavedGame.json\" of project 7 is refused"));
    EXPECT_EQ(server_.AllFileRequests(), 0);
    EXPECT_FALSE(service->isIconAdReady);
    EXPECT_EQ(Engine::Files::ReadAll(folder_ / "SavedGame.json", 100), "the save");
}

TEST_F(Service, AFileNameIsRequestedAndStoredAsItIs) {
    Author(R"({"enableIconAd": true, "enableVideoAd": false, "enableNativeVideoAd": false})");
    server_.SetProjectsReply("{\"Data\":[{\"Id\":7}]}\n{\"Data\":[]}");
    // In a URL an unescaped # or ? would end the path, so the name has to be escaped for the
    // request, yet the server and the cache must both see it unchanged.
    server_.SetAdUrlsReply(Rows({Row(7, 1, "7/my icon#1?.png")}));
    server_.SetFile("7/my icon#1?.png", "the icon");
    ZelvoAds* service = Started();
    ASSERT_TRUE(StepUntil([&] { return service->isIconAdReady; }));
    EXPECT_EQ(server_.FileRequests("7/my icon#1?.png"), 1);
    EXPECT_EQ(Engine::Files::ReadAll(CachePath("7/my icon#1?.png"), 100), "the icon");
}

TEST_F(Service, AProjectLackingAFileItsKindNeedsIsSkipped) {
    Author(
        R"({"enableInterstitialAd": true, "enableVideoAd": true, "enableNativeVideoAd": false})");
    server_.SetProjectsReply("{\"Data\":[{\"Id\":7}]}\n{\"Data\":[]}");
    // The project has an image but no icon, and an interstitial needs both. The check comes before
    // any download, so the image is not fetched in vain; the video needs no icon and becomes
    // ready.
    server_.SetAdUrlsReply(Rows({Row(7, 2, "7/a.png"), Row(7, 4, "7/v.shv")}));
    Engine::LogCapture log;
    ZelvoAds* service = Started();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "project 7 has no icon for INTERSTITIAL ads; it is skipped"));
    EXPECT_FALSE(service->isInterstitialAdReady);
    EXPECT_TRUE(StepUntil([&] { return service->isVideoAdReady; })) << "the chain went on";
    EXPECT_EQ(server_.FileRequests("7/a.png"), 0);
}

TEST_F(Service, StartUpStopsOnReplies) {
    struct Case {
        const char* what;
        const char* base;  // null: the server's own address
        const char* projects;
        const char* adUrls;
        const char* line;  // expected on the mediation channel; null: none
        bool initialized;
    };
    // Start-up asks for the base address, then the projects, then the creatives. Each row spoils
    // one of these replies and leaves those before it good, so an ad reply of {} stands where the
    // chain stops earlier. The last row is the exception: without projects the service counts as
    // initialised, but has nothing to offer.
    const Case cases[] = {
        {"error page as base", "<html>Server Error</html>", kProjects, "{}",
         "Coinvey: Failed to fetch URL: the reply \"<html>Server Error</html>\" is not an http(s) "
         "address",
         false},
        {"refused base", "Invalid signature", kProjects, "{}",
         "Coinvey: Failed to fetch URL:", false},
        {"error word", nullptr, "Invalid Brand", "{}", nullptr, false},
        {"no promo message", nullptr, "{\"Data\":[]}\nNo Promo Message Synced", "{}", nullptr,
         false},
        {"unreadable projects", nullptr, "{\"Data\":[{\"Id\":7}]}", "{}",
         "Coinvey: The cross-promotion projects reply cannot be read", false},
        {"refused creatives", nullptr, kProjects, "Invalid Count", "Coinvey: Invalid Count", false},
        {"no projects", nullptr, "{\"Data\":[]}\n{\"Data\":[]}", "{\"Data\":[]}",
         "Coinvey: No Ids Fetched. Please check the server", true},
    };
    Author(kAllKinds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.SetBaseReply(c.base ? c.base : "");
        server_.SetProjectsReply(c.projects);
        server_.SetAdUrlsReply(c.adUrls);
        Engine::LogCapture log;
        ZelvoAds* service = MakeService();
        int initialized = 0;
        service->OnAdsInitialized().Add(*service, [&] { ++initialized; });
        // The server lives through all the cases and its counter goes on rising, so a new request
        // shows only as an increase.
        const int projectRequests = server_.ProjectsRequests();
        service->Initialize();
        // Where no line is logged, the arrival of the projects request is the only sign to wait
        // for; the frames after it let the reply be handled.
        if (c.line) {
            EXPECT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Info, c.line); }));
        } else {
            EXPECT_TRUE(StepUntil([&] { return server_.ProjectsRequests() > projectRequests; }));
        }
        StepFrames(10);
        EXPECT_EQ(service->isInitialized, c.initialized);
        // OnAdsInitialized stays silent in the last case too, although isInitialized is true
        // there, so the flag and the event do not stand for the same thing.
        EXPECT_EQ(initialized, 0);
        EXPECT_EQ(server_.AllFileRequests(), 0);
        runtime_.DestroyNow(&service->GetSceneObject());
    }
}

TEST_F(Service, AnUnreachableServerStopsStartUp) {
    Author(kAllKinds);
    // Replaces the address set by the fixture. The fixture's server is still running, so its count
    // of 0 shows that the service did not turn to it.
    UseServer("http://127.0.0.1:1/");
    Engine::LogCapture log;
    ZelvoAds* service = MakeService();
    service->Initialize();
    EXPECT_TRUE(
        StepUntil([&] { return log.Contains(LogLevel::Info, "Coinvey: Failed to fetch URL: "); }));
    EXPECT_FALSE(service->isInitialized);
    EXPECT_EQ(server_.ProjectsRequests(), 0);
}

TEST_F(Service, StartUpDeletesCachedFoldersOfProjectsNoLongerPromoted) {
    Author(R"({"enableVideoAd": false, "enableNativeVideoAd": false})");
    // One folder for each outcome: 12 is a project id missing from the reply and goes, 7 is still
    // promoted and stays with its file, and notes is no project id and is left alone.
    for (const char* name : {"12", "7", "notes"}) {
        ASSERT_TRUE(Engine::Files::CreateDirectories(folder_ / "house-ads" / name));
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder_ / "house-ads" / name / "x.png", "x"));
    }
    ASSERT_TRUE(Engine::Files::CreateDirectories(folder_ / "12"));
    Started();
    EXPECT_FALSE(Engine::Files::Exists(folder_ / "house-ads" / "12"));
    EXPECT_TRUE(Engine::Files::Exists(folder_ / "house-ads" / "7" / "x.png"));
    EXPECT_TRUE(Engine::Files::Exists(folder_ / "house-ads" / "notes" / "x.png"));
    EXPECT_TRUE(Engine::Files::Exists(folder_ / "12")) << "outside the cache";
}

}  // namespace
}  // namespace CrossPromoTest
