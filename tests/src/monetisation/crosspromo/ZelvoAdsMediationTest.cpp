// The service as the mediation core starts it in the game: registered with the core, added to
// its object at the end of its start-up chain, reporting readiness back.
#include <gtest/gtest.h>

#include <ostream>

#include "src/monetisation/crosspromo/ZelvoAdView.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"

namespace MediationTest {
namespace {

using ZelvoInteractive::ZelvoAds::ZelvoAds;

class CoreWithHouseAds : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        ZelvoAds::RegisterWithMediation();
    }
};

TEST_F(CoreWithHouseAds, TheCoreStartsTheServiceWhichReportsReadinessAndFillsTheCache) {
    Plexa* core = StartedCore();
    ASSERT_TRUE(StepUntil([&] { return core->IsCrossPromoInitialized(); }));
    auto* service = core->GetSceneObject().GetComponent<ZelvoAds>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ZelvoAds::Instance(), service);
    EXPECT_EQ(service->projects, (std::vector<int32_t>{2001, 2002, 2003}));
    // The authored settings switch video and native-video house ads on.
    ASSERT_TRUE(
        StepUntil([&] { return service->isVideoAdReady && service->isNativeVideoAdReady; }));
    const int32_t video = service->CurrentAdIndex(ZelvoInteractive::Shared::AdTypes::VIDEO);
    ASSERT_GE(video, 0);
    const auto& ad = service->adData[static_cast<size_t>(video)];
    EXPECT_TRUE(Engine::Files::Exists(folder_ / "house-ads" /
                                      ad.videoFileLink[static_cast<size_t>(ad.videoFileCounter)]));
    // A second start of the chain keeps the one service.
    core->IsCrossPromoInitialized();
    EXPECT_EQ(core->GetSceneObject().GetComponents<ZelvoAds>().size(), 1u);
}

TEST_F(CoreWithHouseAds, HouseAdDisplaysAndClicksReachTheAnalyticsWithTheirKind) {
    using ZelvoInteractive::Shared::AdTypes;
    Plexa* core = StartedCore();
    ASSERT_TRUE(StepUntil([&] { return core->IsCrossPromoInitialized(); }));
    auto* service = core->GetSceneObject().GetComponent<ZelvoAds>();
    ASSERT_TRUE(StepUntil([&] { return service->isIconAdReady && service->isNativeVideoAdReady; }));
    Engine::LogCapture log;
    core->ShowCrosspromoIcon();
    const std::string iconName =
        service->adData[static_cast<size_t>(service->CurrentAdIndex(AdTypes::ICON))].name;
    const std::string iconShown =
        "GameAnalytics: ZelvoAds [ICON] : Displayed -> Application Name : " + iconName;
    EXPECT_EQ(log.CountAny(iconShown), 1);
    // The icon shows itself again every 12 s, each time one more display.
    Step(12.5f);
    EXPECT_EQ(log.CountAny(iconShown), 2);

    ASSERT_TRUE(core->ShowCrosspromoNativeVideoAd());
    const auto views = service->LiveViews(AdTypes::NATIVEVIDEO);
    ASSERT_EQ(views.size(), 1u);
    views[0]->OpenURL();
    EXPECT_EQ(
        log.CountAny("ZelvoAds [NATIVE] : Displayed -> Application Name : " + views[0]->appName),
        1);
    EXPECT_EQ(
        log.CountAny("ZelvoAds [NATIVE] : Clicked -> Application Name : " + views[0]->appName), 1);
    core->HideCrosspromoIcon();
    core->HideCrosspromoNativeVideoAd();
    EXPECT_FALSE(service->IsAdShown(AdTypes::ICON));
    EXPECT_FALSE(service->IsAdShown(AdTypes::NATIVEVIDEO));
}

// A video asked for through the core while the service is still starting waits for the
// download; what happens before it arrives decides whether it shows.
struct WaitingVideoCase {
    const char* label;
    const char* sceneBefore;  // the scene changed to while the video waits; null: none
    bool hiddenBefore;        // the screen that asked hides the video again meanwhile
    bool shown;
};

void PrintTo(const WaitingVideoCase& c, std::ostream* out) {
    *out << c.label;
}

class WaitingVideoThroughTheCore : public CoreWithHouseAds,
                                   public testing::WithParamInterface<WaitingVideoCase> {};

TEST_P(WaitingVideoThroughTheCore, ShowsOnlyWhereItWasAskedFor) {
    const WaitingVideoCase& c = GetParam();
    // Empty scenes, so that nothing else in them asks for house ads.
    if (c.sceneBefore) runtime_.Scenes().Register(c.sceneBefore, [](Engine::Runtime&) {});
    StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    Plexa* core = MakeCore();
    core->Initialize();
    ZelvoAds* service = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] { return (service = core->GetSceneObject().GetComponent<ZelvoAds>()) != nullptr; }));
    // The service was added this frame; its start needs three more server replies.
    ASSERT_FALSE(service->isInitialized);
    core->ShowCrosspromoVideo();
    if (c.hiddenBefore) core->HideCrosspromoVideo();
    if (c.sceneBefore) {
        runtime_.Scenes().Load(c.sceneBefore);
        runtime_.Step(1.0f / 60);
    }
    ASSERT_TRUE(StepUntil([&] { return service->isVideoAdReady; }));
    runtime_.Step(1.0f / 60);
    EXPECT_EQ(service->IsAdShown(ZelvoInteractive::Shared::AdTypes::VIDEO), c.shown);
    EXPECT_FALSE(service->IsVideoShowDeferred()) << "shown or cancelled, nothing waits on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitingVideoThroughTheCore,
    testing::Values(WaitingVideoCase{"StaysInItsScene", nullptr, false, true},
                    WaitingVideoCase{"MovesToTheMainMenu", "MainMenu", false, true},
                    WaitingVideoCase{"MovesToAnotherScene", "GamePlayScene", false, false},
                    WaitingVideoCase{"HiddenByItsScreen", nullptr, true, false}),
    [](const testing::TestParamInfo<WaitingVideoCase>& info) { return info.param.label; });

}  // namespace
}  // namespace MediationTest
