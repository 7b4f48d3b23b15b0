// Showing house ads: the service's show and destroy operations filling the seven views made
// from the game's own templates, against a loopback server whose images and videos are real
// PNG files and videos of ours. Time is stepped; the close countdowns run on real time.
#include <gtest/gtest.h>

#include <cctype>

#include "content/registry/ContentRegistry.h"
#include "engine/interface/PressButton.h"
#include "engine/io/Application.h"
#include "engine/io/PngWriter.h"
#include "engine/video/VideoFile.h"
#include "src/monetisation/crosspromo/CrossPromoDump.h"
#include "src/monetisation/crosspromo/ZelvoAdsImageViews.h"
#include "src/monetisation/crosspromo/ZelvoAdsVideoViews.h"
#include "src/monetisation/crosspromo/ZelvoUtils.h"
#include "src/monetisation/mediation/Plexa.h"
#include "tests/src/monetisation/crosspromo/CrossPromoTestSupport.h"

namespace CrossPromoTest {
namespace {

using Engine::LogLevel;
using ZelvoInteractive::ZelvoAds::ZelvoAdsBanner;
using ZelvoInteractive::ZelvoAds::ZelvoAdsIcon;
using ZelvoInteractive::ZelvoAds::ZelvoAdsInterstitial;
using ZelvoInteractive::ZelvoAds::ZelvoAdsInterstitialVideo;
using ZelvoInteractive::ZelvoAds::ZelvoAdsNative;
using ZelvoInteractive::ZelvoAds::ZelvoAdsNativeVideo;
using ZelvoInteractive::ZelvoAds::ZelvoAdsVideo;
using ZelvoInteractive::ZelvoAds::ZelvoUtils;

// Every kind on, and no pacing timer, so the core lets interstitials through at once.
constexpr const char* kSettings =
    R"({"EnableTimer": false, "enableIconAd": true, "enableBannerAd": true,
        "enableInterstitialAd": true, "enableIntersitialVideoAd": true, "enableVideoAd": true,
        "enableNativeAd": true, "enableNativeVideoAd": true})";

// The reply is two JSON documents separated by a newline: the promoted project ids, then the promo
// messages, matched to the ids by project number and not by position.
constexpr const char* kTwoProjects =
    R"({"Data":[{"Id":7},{"Id":9}]})"
    "\n"
    R"({"Data":[{"Project":7,"PromoMessage":"Fly!"},{"Project":9,"PromoMessage":"Race!"}]})";

// Four pixels of four bytes each, all set to the shade. PNG is lossless, so a test can tell which
// picture it holds from the first byte alone.
std::string Png(uint8_t shade) {
    Engine::Image image{2, 2, std::vector<uint8_t>(16, shade)};
    return Engine::EncodePng(image);
}

// A 2x2 video of one frame per second.
std::string Video(uint32_t seconds) {
    // At a rate of 1/1 the frame count equals the length in seconds. Zero seconds gives a video
    // with a header and no frames.
    Engine::VideoHeader header;
    header.width = 2;
    header.height = 2;
    header.rateNumerator = 1;
    header.rateDenominator = 1;
    const Engine::Image frame{2, 2, std::vector<uint8_t>(16, 200)};
    return Engine::EncodeVideo(header, std::vector<Engine::Image>(seconds, frame));
}

// Wraps the rows in the "Data" array of the ad-urls reply. The comma goes in front of a row, so
// the first gets none and an empty list stays valid JSON.
std::string Rows(const std::vector<std::string>& rows) {
    std::string joined;
    for (const std::string& row : rows)
        joined += (joined.empty() ? "" : ",") + row;
    return "{\"Data\":[" + joined + "]}";
}

// "(d.dK)" or "(dd.dK)", the first digit of two not 0.
bool IsRatingText(const std::string& text) {
    // Six characters is the shortest valid form, and checking that first keeps the unsigned
    // subtractions below from wrapping.
    if (text.size() < 6 || text.front() != '(' || !text.ends_with("K)")) return false;
    const std::string number = text.substr(1, text.size() - 3);
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // The point must be the last character but one, which fixes one decimal. For "(54.3K)" the
    // number is "54.3" and the point is at 2; for "(1.0K)" it is at 1.
    const size_t point = number.size() - 2;
    if (point < 1 || point > 2 || number[point] != '.' || !digit(number[point + 1])) return false;
    if (point == 2 && (number[0] == '0' || !digit(number[1]))) return false;
    return digit(number[0]);
}

// The texture a picture shows.
const Engine::Texture* TextureOf(const Engine::Ref<Engine::Picture>& picture) {
    // Null when the picture shows nothing or an image of another type. The pointer is borrowed, so
    // it is good only while the picture or the service holds the texture.
    return dynamic_cast<const Engine::Texture*>(picture->Image().get());
}

// Seeds two promoted projects with a full set of files and creates the core, but leaves the
// service to Started(). A test can therefore replace replies or files first and have the service
// download the changed ones.
class HouseAds : public ServiceFixture {
  protected:
    void SetUp() override {
        Content::RegisterAll(runtime_);
        Author(kSettings);
        UseServer(server_.Url("/"));
        server_.SetProjectsReply(kTwoProjects);
        std::vector<std::string> rows;
        for (const int project : {7, 9}) {
            const std::string folder = std::to_string(project) + "/";
            rows.push_back(Row(project, 1, folder + "icon.png"));
            rows.push_back(Row(project, 2, folder + "a.png"));
            rows.push_back(Row(project, 4, folder + "v.shv"));
            rows.push_back(Row(project, 7, folder + "iv.shv"));
            // The icon and the ad picture get different shades, 40 and 90, so that a view showing
            // the wrong one can be noticed.
            server_.SetFile(folder + "icon.png", Png(40));
            server_.SetFile(folder + "a.png", Png(90));
            // Three seconds is short enough to step through to the next video of the rotation,
            // while the twenty seconds of the interstitial video outlast its close delay.
            server_.SetFile(folder + "v.shv", Video(3));
            server_.SetFile(folder + "iv.shv", Video(20));
        }
        server_.SetAdUrlsReply(Rows(rows));
        runtime_.Construct([&] {
            core_ = runtime_.CreateObject("Core")->AddComponent<ZelvoInteractive::Plexa::Plexa>();
        });
    }

    static bool AllReady(const ZelvoAds& service) {
        return service.isIconAdReady && service.isBannerAdReady && service.isInterstitialAdReady &&
               service.isInterstitialVideoAdReady && service.isVideoAdReady &&
               service.isNativeAdReady && service.isNativeVideoAdReady;
    }

    // Starts a service and steps until every kind is ready (or, with `until`, until that).
    ZelvoAds* Started(const std::function<bool(const ZelvoAds&)>& until = AllReady) {
        // Besides the readiness asked for, this waits for InitRequest() to turn false. A time-out
        // is recorded as a failure but the service is still returned, so the test carries on.
        ZelvoAds* service = MakeService();
        service->Initialize();
        EXPECT_TRUE(StepUntil([&] { return until(*service) && !service->InitRequest(); }));
        return service;
    }

    template <class View>
    static View* Only(const ZelvoAds& service, AdTypes kind) {
        // Gives null when the number of live views is not one or the view is of another class, so
        // callers assert on the result before using it.
        const auto views = service.LiveViews(kind);
        EXPECT_EQ(views.size(), 1u) << ZelvoInteractive::Shared::NameOf(kind);
        return views.size() == 1 ? dynamic_cast<View*>(views[0]) : nullptr;
    }

    const ZelvoInteractive::ZelvoAds::AdData& Current(const ZelvoAds& service, AdTypes kind) {
        // The index is read afresh on each call, so after a show that moves the rotation the same
        // call can name another ad. The result refers into the service's own list and is not a
        // copy.
        return service.adData[static_cast<size_t>(service.CurrentAdIndex(kind))];
    }

    void Press(const std::string& name) {
        std::string error;
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Engine::PressButtonByName(runtime_, name, error)) << error;
    }

    // Shared body of the two scene-change tests; `shown` says whether the postponed video is
    // expected to survive the change.
    void AskForAVideoThenChangeTo(const char* scene, bool shown);

    FakePromoServer server_;
    // Owned by the runtime. A test that loads another scene marks its object persistent first.
    ZelvoInteractive::Plexa::Plexa* core_ = nullptr;
};

TEST_F(HouseAds, AnInterstitialUnlocksItsCloseButtonAfterFiveSecondsOfRealTimeWhilePaused) {
    ZelvoAds* service = Started();
    // Game time stands still from here on, so progress of the countdown proves that it runs on
    // real time.
    runtime_.GetTime().timeScale = 0;
    ASSERT_TRUE(service->ShowInterstitialAd());
    auto* view = Only<ZelvoAdsInterstitial>(*service, AdTypes::INTERSTITIAL);
    ASSERT_NE(view, nullptr);
    const auto& ad = Current(*service, AdTypes::INTERSTITIAL);
    EXPECT_EQ(view->Components.Name->GetText(), ad.name);
    // The order of the projects is not fixed here, so the expected message is picked by the
    // project that was actually shown.
    EXPECT_EQ(view->Components.PromoText->GetText(), ad.project == 7 ? "Fly!" : "Race!");
    EXPECT_EQ(TextureOf(view->Components.AdImage), service->interstitialAdImage.get());
    EXPECT_EQ(TextureOf(view->Components.Icon), service->interstitialIcon.get());

    // Sampled half-way between the ticks, so no sample sits on a tick.
    runtime_.Advance(0.5f);
    // Pass n starts n - 0.5 seconds after the showing and ends one second later, just after tick
    // n. In pass 3 the button is still locked at 2.5 s and the fill reads 0.6 at 3.5 s. The fifth
    // tick brings it to 1 and unlocks the button.
    for (int second = 1; second <= 5; ++second) {
        EXPECT_FALSE(view->Components.CloseBtn->IsInteractable()) << second;
        EXPECT_EQ(ZelvoInteractive::ZelvoAds::DumpHouseAds()["INTERSTITIAL"][0]["closeButton"],
                  "locked");
        runtime_.Advance(1.0f);
        EXPECT_NEAR(view->Components.CloseFill->FillAmount(), 0.2f * second, 1e-5f) << second;
    }
    EXPECT_TRUE(view->Components.CloseBtn->IsInteractable());
    const auto dump = ZelvoInteractive::ZelvoAds::DumpHouseAds()["INTERSTITIAL"][0];
    EXPECT_EQ(dump["appName"], ad.name);
    EXPECT_TRUE(IsRatingText(dump["rating"].get<std::string>())) << dump["rating"];
    EXPECT_EQ(dump["closeButton"], "ready");

    Press("CloseInterstitial");
    // Closing takes effect for the service at once, and its image slot is empty before any frame
    // runs. The view object itself is looked for only after a step.
    EXPECT_FALSE(service->IsAdShown(AdTypes::INTERSTITIAL));
    EXPECT_EQ(service->interstitialAdImage, nullptr);
    runtime_.Step(1.0f / 60);
    EXPECT_TRUE(runtime_.FindObjectsOfType<ZelvoAdsInterstitial>(true).empty());
}

TEST_F(HouseAds, TwoInterstitialsKeepTheirOwnImagesAndOneDestroyRemovesBoth) {
    ZelvoAds* service = Started();
    ASSERT_TRUE(service->ShowInterstitialAd());
    ASSERT_TRUE(service->ShowInterstitialAd()) << "the fresh cache makes the kind ready again";
    const auto views = service->LiveViews(AdTypes::INTERSTITIAL);
    ASSERT_EQ(views.size(), 2u);
    // The first entry is the older view, which the checks below confirm: its texture is no longer
    // the one in the service's slot.
    auto* first = dynamic_cast<ZelvoAdsInterstitial*>(views[0]);
    // The second showing released the slots; the first view still holds whole pixels.
    const Engine::Texture* firstImage = TextureOf(first->Components.AdImage);
    ASSERT_NE(firstImage, nullptr);
    EXPECT_NE(firstImage, service->interstitialAdImage.get());
    EXPECT_EQ(firstImage->GetImage().pixels.size(), 16u);
    // 90 is the shade of the ad picture, so the older view kept the right image, and the 16 bytes
    // show that its pixels were not emptied.
    EXPECT_EQ(firstImage->GetImage().pixels[0], 90);

    service->DestroyAd(AdTypes::INTERSTITIAL);
    EXPECT_FALSE(service->IsAdShown(AdTypes::INTERSTITIAL));
    EXPECT_EQ(service->interstitialIcon, nullptr);
    runtime_.Step(1.0f / 60);
    EXPECT_TRUE(runtime_.FindObjectsOfType<ZelvoAdsInterstitial>(true).empty());
}

TEST_F(HouseAds, ABannerWhoseIconIsGoneShowsNothingAndOneClosedByItsButtonIsBuiltAnew) {
    ZelvoAds* service = Started();
    service->ShowBannerAd();
    // Held by Ref and not by a plain pointer, because the last check asks whether the object is
    // gone, which a plain pointer could not tell.
    Engine::Ref<ZelvoAdsBanner> first = Only<ZelvoAdsBanner>(*service, AdTypes::BANNER);
    ASSERT_TRUE(first);
    const std::string icon = *Current(*service, AdTypes::BANNER).iconFileLink;
    // Only the cached file goes; the view on screen already holds its decoded icon. The second
    // show therefore has nothing to load, and must leave the old view and its pixels as they are.
    std::filesystem::remove(CachePath(icon));

    service->ShowBannerAd();
    EXPECT_EQ(service->bannerIcon, nullptr) << "released before the file was looked up";
    EXPECT_EQ(TextureOf(first->Components.Icon)->GetImage().pixels.size(), 16u);
    EXPECT_EQ(service->LiveViews(AdTypes::BANNER).size(), 1u);

    service->RequestBanneAd();  // fetches the icon again
    ASSERT_TRUE(StepUntil([&] { return service->isBannerAdReady; }));
    Press("CloseInterstitial");
    EXPECT_FALSE(service->IsAdShown(AdTypes::BANNER));
    service->ShowBannerAd();
    ASSERT_EQ(service->LiveViews(AdTypes::BANNER).size(), 1u);
    // Compared before the next frame, as the closed view is expected to be gone only after a step.
    // A closed banner is not reused, unlike one that is merely shown again.
    EXPECT_NE(service->LiveViews(AdTypes::BANNER)[0], first.Get());
    runtime_.Step(1.0f / 60);
    EXPECT_FALSE(first);
}

TEST_F(HouseAds, ACachedFileThatDoesNotDecodeIsDeletedAndShowsNothing) {
    ZelvoAds* service = Started();
    const std::string icon = *Current(*service, AdTypes::ICON).iconFileLink;
    // Overwritten after the kind became ready, so the readiness flag still holds and the bad bytes
    // come to light only when the show decodes them. Deleting the file keeps the next show from
    // meeting them again.
    ASSERT_TRUE(Engine::Files::WriteAtomic(CachePath(icon), "not a picture"));
    Engine::LogCapture log;
    service->ShowIconAd();
    EXPECT_FALSE(service->IsAdShown(AdTypes::ICON));
    EXPECT_FALSE(Engine::Files::Exists(CachePath(icon)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not an image; it was deleted"));
}

TEST_F(HouseAds, ShowsTheKeptViewsWithOneBindingPerButtonAndOpensTheStoreLinkOnce) {
    ZelvoAds* service = Started();
    service->ShowNativeAd();
    // The second show moves the kept view and must not bind its button again: with two bindings,
    // the single press below would open the store link twice.
    service->ShowNativeAdWithPosition(300, 200);
    auto* view = Only<ZelvoAdsNative>(*service, AdTypes::NATIVE);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->NativeObject->CanvasRect().Centre(), (Engine::Vector2{300, 200}));
    EXPECT_EQ(view->Components.DownloadBtn->ClickHandlerCount(), 1u);
    Press("OpenURL");
    const auto& opened = runtime_.Service<Engine::Application>().OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Current(*service, AdTypes::NATIVE).downloadLink);
}

TEST_F(HouseAds, AProjectWithoutAPromoMessageShowsNoBannerInterstitialOrNativeAd) {
    // Project 7 is promoted without a message, and 9 has a message but is not promoted. That
    // leaves 7 as the project to show, and its missing message cannot be made up from the other
    // row.
    server_.SetProjectsReply(R"({"Data":[{"Id":7}]})"
                             "\n"
                             R"({"Data":[{"Project":9,"PromoMessage":"Race!"}]})");
    ZelvoAds* service = Started();
    Engine::LogCapture log;
    service->ShowBannerAd();
    EXPECT_FALSE(service->ShowInterstitialAd());
    service->ShowNativeAd();
    service->ShowIconAd();
    // One warning each for the banner, the interstitial and the native ad. The capture starts
    // after start-up, so nothing logged earlier is counted.
    EXPECT_EQ(log.Count(LogLevel::Warning, "project 7 has no promo message"), 3);
    EXPECT_FALSE(service->IsAdShown(AdTypes::BANNER));
    EXPECT_TRUE(service->IsAdShown(AdTypes::ICON)) << "the icon shows no message";
}

TEST_F(HouseAds, ShowingAVideoAdvancesTheNativeVideoAlongTheSharedOrder) {
    ZelvoAds* service = Started();
    const int32_t before = service->currentVideo;
    service->ShowVideoAd();
    auto* view = Only<ZelvoAdsVideo>(*service, AdTypes::VIDEO);
    ASSERT_NE(view, nullptr);
    // With two projects the index flips between 0 and 1, hence the remainder by 2.
    EXPECT_EQ(service->currentVideo, (before + 1) % 2);
    EXPECT_EQ(service->CurrentAdIndex(AdTypes::NATIVEVIDEO),
              service->CurrentAdIndex(AdTypes::VIDEO));
    // The video view plays the next video of the rotation when its own ends.
    const std::string firstName = view->AppName->GetText();
    // The seeded video lasts three seconds, about 180 steps. Moving on once more in a rotation of
    // two brings the index back to where it began.
    ASSERT_TRUE(StepUntil([&] { return view->AppName->GetText() != firstName; }));
    EXPECT_EQ(service->currentVideo, before);
}

// Asks for a video while none is ready, changes to `scene`, then lets the video arrive.
void HouseAds::AskForAVideoThenChangeTo(const char* scene, bool shown) {
    // Held downloads keep the video kind from becoming ready until Release(), which makes the
    // order of request, scene change and arrival certain.
    for (const char* link : {"7/v.shv", "9/v.shv"})
        server_.SetFile(link, Video(3), FileMode::Held);
    runtime_.Scenes().Register(scene, [](Engine::Runtime&) {});
    // Waits for the icon alone; waiting for all kinds would run into the time limit, since the
    // videos are held.
    ZelvoAds* service = Started([](const ZelvoAds& s) { return s.isIconAdReady; });
    // Both objects must outlive the scene load: the service remembers the postponed request, and
    // the test reads it afterwards.
    runtime_.MarkPersistent(&service->GetSceneObject());
    runtime_.MarkPersistent(&core_->GetSceneObject());
    Engine::LogCapture log;
    service->ShowVideoAd();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Video Ad not ready yet!"));
    EXPECT_TRUE(service->IsVideoShowDeferred());
    runtime_.Scenes().Load(scene);
    runtime_.Step(1.0f / 60);
    // The postponed request is kept or dropped by the scene change itself, before the video has
    // arrived.
    EXPECT_EQ(service->IsVideoShowDeferred(), shown);
    server_.Release();
    ASSERT_TRUE(StepUntil([&] { return service->isVideoAdReady; }));
    // No frame lies between the video becoming ready and this check, so a postponed show has to
    // happen in the step that makes it ready.
    EXPECT_EQ(service->IsAdShown(AdTypes::VIDEO), shown);
}

TEST_F(HouseAds, AVideoAskedForBeforeOneIsReadyIsShownAfterAMoveToTheMainMenu) {
    AskForAVideoThenChangeTo("MainMenu", true);
}

TEST_F(HouseAds, AVideoAskedForBeforeOneIsReadyIsCancelledByAMoveToAnotherScene) {
    AskForAVideoThenChangeTo("Arena", false);
}

TEST_F(HouseAds, ANativeVideoWithoutItsIconFetchesTheIconFirstThenShows) {
    ZelvoAds* service = Started();
    const std::string icon = *Current(*service, AdTypes::NATIVEVIDEO).iconFileLink;
    // The video stays cached and only its icon is missing, so the show has to wait for a download
    // instead of failing.
    std::filesystem::remove(CachePath(icon));
    const int fetched = server_.FileRequests(icon);
    service->ShowNativeVideoAd();
    // A second request during the wait must not add another arrival handler, or the one arrival
    // would be handled twice.
    service->ShowNativeVideoAd();
    EXPECT_FALSE(service->IsAdShown(AdTypes::NATIVEVIDEO));
    EXPECT_EQ(service->OnNativeIconLoaded().Count(), 1u) << "one arrival handler";
    ASSERT_TRUE(StepUntil([&] { return service->IsAdShown(AdTypes::NATIVEVIDEO); }));
    // Compared with the count taken before the show, because the icon had already been fetched
    // once during start-up.
    EXPECT_GT(server_.FileRequests(icon), fetched);
    EXPECT_FALSE(service->IsWaitingForNativeIcon());
    auto* view = Only<ZelvoAdsNativeVideo>(*service, AdTypes::NATIVEVIDEO);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(StepUntil([&] { return view->Player()->IsPlaying(); }));
    EXPECT_FALSE(view->LoaderPanel->ActiveSelf());
    service->DestroyAd(AdTypes::NATIVEVIDEO);
    // Read before any frame is stepped, so it checks that the destroy call itself empties the
    // render target.
    EXPECT_TRUE(view->Player()->TargetTexture()->GetImage().Empty()) << "render target released";
}

TEST_F(HouseAds, TheInterstitialVideoCountsDownEndsOnItsStillAndReplaysWithOneCountdown) {
    ZelvoAds* service = Started();
    ASSERT_TRUE(service->ShowInterstitialVideoAd());
    auto* view = Only<ZelvoAdsInterstitialVideo>(*service, AdTypes::INTERSTITIALVIDEO);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CloseButtonState(), "hidden");
    // Until the first frame is available the loader covers the view and no close button is
    // offered.
    EXPECT_TRUE(view->LoaderPanel->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return view->adStarted; }));
    EXPECT_FALSE(view->LoaderPanel->ActiveSelf());
    // Twenty frames at one per second; the countdown below starts from this length.
    EXPECT_DOUBLE_EQ(view->videoMaxTimer, 20);

    runtime_.Advance(1.5f);
    // At 1.5 s one tick has passed, so 20 has become 19. The half second keeps the checks off the
    // ticks, as in the interstitial test.
    EXPECT_EQ(view->VideoTimer->GetText(), "19");
    EXPECT_EQ(view->CloseButtonState(), "hidden");
    runtime_.Advance(4.0f);
    // 5.5 s in total, past the five-second close delay while the video is still running.
    EXPECT_EQ(view->CloseButtonState(), "ready");
    runtime_.Advance(15.0f);
    // 20.5 s in total: the video has ended, so the timer gives way to the replay button and the
    // picture switches from the video's texture to the still.
    EXPECT_TRUE(view->ReplayButton->ActiveSelf());
    EXPECT_FALSE(view->VideoTimer->GetSceneObject().ActiveSelf());
    EXPECT_EQ(TextureOf(view->Components.AdImage), service->interstitialAdImage.get());

    Press("ReplayVideo");
    EXPECT_FALSE(view->ReplayButton->ActiveSelf());
    EXPECT_EQ(view->Components.AdImage->Image(), view->InterstitialVideoTex);
    runtime_.Advance(1.5f);
    // A countdown left over from the first playing would tick alongside the new one and make this
    // 2 after the same 1.5 s.
    EXPECT_FLOAT_EQ(view->CloseTimer, 1) << "one countdown, restarted";
    EXPECT_EQ(view->VideoTimer->GetText(), "19");
}

TEST_F(HouseAds, AnInterstitialVideoShorterThanTheCloseDelayShowsItsCloseButtonAtItsEnd) {
    // Replaced before the service starts, so these are the files it downloads and caches.
    for (const int project : {7, 9})
        server_.SetFile(std::to_string(project) + "/iv.shv", Video(2));
    ZelvoAds* service = Started();
    ASSERT_TRUE(service->ShowInterstitialVideoAd());
    auto* view = Only<ZelvoAdsInterstitialVideo>(*service, AdTypes::INTERSTITIALVIDEO);
    ASSERT_NE(view, nullptr);
    // The two-second video is over and the five-second delay is not, so the button can only have
    // come from the end of the video.
    runtime_.Advance(3.0f);
    EXPECT_TRUE(view->ReplayButton->ActiveSelf());
    EXPECT_EQ(view->CloseButtonState(), "ready");
    Press("CloseInterstitial");
    EXPECT_FALSE(service->IsAdShown(AdTypes::INTERSTITIALVIDEO));
}

TEST_F(HouseAds, AnInterstitialVideoThatCannotPlayStillGetsItsCloseButton) {
    for (const int project : {7, 9})
        server_.SetFile(std::to_string(project) + "/iv.shv", "not a video");
    // The kind still becomes ready: the content of the download is not judged until a player tries
    // to open it.
    ZelvoAds* service = Started();
    ASSERT_TRUE(service->ShowInterstitialVideoAd());
    auto* view = Only<ZelvoAdsInterstitialVideo>(*service, AdTypes::INTERSTITIALVIDEO);
    ASSERT_NE(view, nullptr);
    // Half a second is far below the close delay, so the button shows that the failure was handled
    // and not that the countdown ran out.
    runtime_.Advance(0.5f);
    EXPECT_EQ(view->CloseButtonState(), "ready");
}

TEST_F(HouseAds, AnInterstitialVideoThatNeverStartsGetsItsCloseButtonAfterATimeOut) {
    ZelvoAds* service = Started();
    ASSERT_TRUE(service->ShowInterstitialVideoAd());
    auto* view = Only<ZelvoAdsInterstitialVideo>(*service, AdTypes::INTERSTITIALVIDEO);
    ASSERT_NE(view, nullptr);
    // A player that is switched off never prepares its video.
    view->Player()->SetEnabled(false);
    Engine::LogCapture log;
    // The two advances land half a second before and half a second after the time-out. Before it
    // the loader is still up with no way to close; after it the button appears although no video
    // ever started.
    runtime_.Advance(ZelvoAdsInterstitialVideo::kPrepareTimeout - 0.5f);
    EXPECT_EQ(view->CloseButtonState(), "hidden");
    EXPECT_TRUE(view->LoaderPanel->ActiveSelf());
    runtime_.Advance(1.0f);
    EXPECT_EQ(view->CloseButtonState(), "ready");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not start; its close button is shown"));
}

TEST_F(HouseAds, AVideoThatCannotPlayStopsTheRotationWithOneWarning) {
    // Both videos of the rotation are broken, so skipping to the next one could go round without
    // end. Two seconds with a single warning show that the view gave up at the first failure.
    for (const char* link : {"7/v.shv", "9/v.shv"})
        server_.SetFile(link, "not a video");
    ZelvoAds* service = Started();
    Engine::LogCapture log;
    service->ShowVideoAd();
    runtime_.Advance(2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be played"), 1);
}

TEST_F(HouseAds, AVideoThatEndsAtOnceStopsTheRotationWithOneWarning) {
    // This video opens properly but has nothing to play. It takes a different path from a broken
    // file, where moving on at the end would again go round without end.
    for (const char* link : {"7/v.shv", "9/v.shv"})
        server_.SetFile(link, Video(0));
    ZelvoAds* service = Started();
    Engine::LogCapture log;
    service->ShowVideoAd();
    runtime_.Advance(2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no frames"), 1);
}

TEST_F(HouseAds, TheIconRefreshesEveryTwelveSecondsOfGameTimeWithANewRating) {
    ZelvoAds* service = Started();
    service->ShowIconAd();
    auto* view = Only<ZelvoAdsIcon>(*service, AdTypes::ICON);
    ASSERT_NE(view, nullptr);
    // The star fill is drawn at random from this range at each refresh, so the test compares it
    // with its own earlier value and not with a fixed one.
    const float fill = view->Components.RateStarsFill->FillAmount();
    EXPECT_GE(fill, 0.85f);
    EXPECT_LE(fill, 0.95f);
    runtime_.Advance(11.5f);
    EXPECT_EQ(view->Components.RateStarsFill->FillAmount(), fill);
    // 11.5 s plus 1 s crosses the 12-second mark once. The view is refilled in place, not
    // replaced.
    runtime_.Advance(1.0f);
    EXPECT_NE(view->Components.RateStarsFill->FillAmount(), fill) << "refreshed at 12 s";
    EXPECT_EQ(Only<ZelvoAdsIcon>(*service, AdTypes::ICON), view) << "the same view";
    service->DestroyAd(AdTypes::ICON);
    EXPECT_EQ(service->icon, nullptr);
}

TEST(HouseAdRating, IsCutTowardsZeroToOneDecimalOfThousands) {
    // 1099 gives 1.0 and not 1.1, as the hundreds are cut off after the first decimal. Cutting
    // also keeps 99999 at 99.9; rounding would give 100.0, which no longer fits two digits before
    // the point.
    const std::pair<int32_t, const char*> cases[] = {{1000, "(1.0K)"},
                                                     {1099, "(1.0K)"},
                                                     {1100, "(1.1K)"},
                                                     {54321, "(54.3K)"},
                                                     {99999, "(99.9K)"}};
    for (const auto& [ratings, text] : cases)
        EXPECT_EQ(ZelvoUtils::RatingText(ratings), text) << ratings;
    // A fixed seed makes a failure repeatable. Both draws in a pass share the generator, so adding
    // a draw changes the values that follow.
    std::mt19937 random(5);
    for (int i = 0; i < 1000; ++i) {
        const float fill = ZelvoUtils::GetAppRatingFill(random);
        EXPECT_TRUE(fill >= 0.85f && fill <= 0.95f) << fill;
        const std::string value = ZelvoUtils::GetAppRatingValue(random);
        EXPECT_TRUE(IsRatingText(value)) << value;
    }
}

}  // namespace
}  // namespace CrossPromoTest
