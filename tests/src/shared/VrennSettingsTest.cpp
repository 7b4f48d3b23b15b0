/*
 * Checks the project settings read from a JSON resource: defaults, authored values, server
 * overrides and the copy into the static SharedUtils data. A test first registers its text through
 * Author, then calls a getter, and that first call loads the settings for the current runtime;
 * registering later has no effect. Link and record getters choose their field by the Platform
 * setting at the time of the call. Overrides change the loaded settings in place, while
 * SharedUtils changes only when OverrideSharedData is called.
 */
#include "src/shared/VrennSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "src/shared/SharedUtils.h"
#include "tests/src/shared/SharedDataSnapshot.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Ostrel::Settings::AdPlacements;
using Ostrel::Settings::CampaignType;
using Ostrel::Settings::VrennSettings;
using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::Platforms;
using Shared::SharedUtils;
using SharedDataSnapshot = SharedTest::SharedDataSnapshot;

class VrennSettingsTest : public testing::Test {
  protected:
    // Registers the settings asset for this test's runtime.
    void Author(const std::string& json) {
        runtime_.Resources().RegisterValue(VrennSettings::kResourcePath,
                                           std::make_shared<Engine::TextResource>(json));
    }

    // Declared before the runtime, so it is destroyed after it: the shared values are put back
    // once the runtime has gone.
    SharedDataSnapshot snapshot_;
    Engine::Runtime runtime_;
};

TEST_F(VrennSettingsTest, MissingResourceGivesTheDefaultAsset) {
    // Loading happens inside the first Instance() call and logs there, so the capture has to be in
    // place before it.
    LogCapture capture;
    const VrennSettings& settings = VrennSettings::Instance();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "ZelvoInteractive/Ostrel/VrennSettings"), 1);
    EXPECT_FALSE(VrennSettings::IsAdvertisementsEnabled());
    EXPECT_FALSE(VrennSettings::IsCrossPromoEnabled());
    EXPECT_FALSE(settings.EnableLogs);
    // The settings default to project 0, whereas SharedUtils::ProjectID starts at -1; the two
    // defaults are separate.
    EXPECT_EQ(VrennSettings::GetProjectID(), 0);
    EXPECT_EQ(VrennSettings::GetRateUsURL(), "Not Fetched");
    EXPECT_EQ(VrennSettings::GetMoreGamesURL(), "Not Fetched");
    EXPECT_TRUE(VrennSettings::EnableFadeTransition());
    EXPECT_FLOAT_EQ(VrennSettings::GetFadeSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(VrennSettings::GetDefaultTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(VrennSettings::GetPauseTimeScale(), 0.01f);
    EXPECT_TRUE(VrennSettings::GetLockLevels());
    EXPECT_EQ(VrennSettings::GetPlayableLevels(), 10);
    EXPECT_TRUE(VrennSettings::GetLockPlayers());
    EXPECT_EQ(VrennSettings::GetTotalPlayers(), 3);
    EXPECT_EQ(settings.CampaignType, CampaignType::LocalCampaign);
    EXPECT_EQ(settings.ReceiveUniversalAds, CampaignType::UniversalCampaign);
    EXPECT_EQ(VrennSettings::GetProjectStage(), Ostrel::Settings::Stage::TESTING);
    EXPECT_FALSE(VrennSettings::GetPlacementByName(PlacementNames::MainMenu).has_value());
}

TEST_F(VrennSettingsTest, ResourceThatIsNotJsonGivesTheDefaultAssetWithAnError) {
    // The closing brace is left out, so the text is not an object. The members before the break
    // are not kept: ProjectID answers 0 rather than 77, and EnableLogs stays off.
    Author(R"({"ProjectID": 77, "EnableLogs": true)");
    LogCapture capture;
    EXPECT_EQ(VrennSettings::GetProjectID(), 0);
    EXPECT_FALSE(VrennSettings::Instance().EnableLogs);
    EXPECT_EQ(capture.Count(LogLevel::Error, "is not a JSON object"), 1);
}

TEST_F(VrennSettingsTest, ResourceOfAnotherTypeGivesTheDefaultAsset) {
    // Something is registered under the path here, but it is no text; that is handled like a
    // missing resource, with the same warning.
    runtime_.Resources().RegisterValue(
        VrennSettings::kResourcePath,
        std::make_shared<Engine::ObjectTemplate>(
            [](Engine::Runtime&, Engine::SceneObject*) { return nullptr; }));
    LogCapture capture;
    EXPECT_EQ(VrennSettings::GetProjectID(), 0);
    EXPECT_EQ(VrennSettings::GetTotalPlayers(), 3);
    // Two getters ran but there is one warning, because the default asset is kept after the first
    // load instead of being looked up again.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "ZelvoInteractive/Ostrel/VrennSettings"), 1);
}

TEST_F(VrennSettingsTest, AuthoredValuesAreReadAndMissingOnesKeepTheirDefaults) {
    // Platform 1 is Apple, so the project name and brand come from ProjectData_Apple, where brand
    // 3 is Emberlane. Members left out, such as the player count and the rating link, keep their
    // defaults.
    Author(R"({"UserSignature": "sig", "ProjectID": 1001, "Platform": 1, "PlayableLevels": 4,
               "ProjectData_Apple": {"ProjectName": "Hero", "Brand": 3, "Category": 10},
               "FadeSpeed": 2.5})");
    EXPECT_EQ(VrennSettings::GetSignature(), "sig");
    EXPECT_EQ(VrennSettings::GetProjectID(), 1001);
    EXPECT_EQ(VrennSettings::GetPlatform(), Platforms::Apple);
    EXPECT_EQ(VrennSettings::GetPlayableLevels(), 4);
    EXPECT_FLOAT_EQ(VrennSettings::GetFadeSpeed(), 2.5f);
    EXPECT_EQ(VrennSettings::GetProjectInfo().ProjectName, "Hero");
    EXPECT_EQ(VrennSettings::GetBrand(), Shared::Brands::Emberlane);
    EXPECT_EQ(VrennSettings::GetTotalPlayers(), 3);
    EXPECT_EQ(VrennSettings::GetRateUsURL(), "Not Fetched");
}

TEST_F(VrennSettingsTest, TheAssetIsLoadedOncePerRuntime) {
    Author(R"({"ProjectID": 5})");
    EXPECT_EQ(VrennSettings::GetProjectID(), 5);
    // Replaces the registered text after the settings were loaded, so the next getter still
    // answers 5.
    Author(R"({"ProjectID": 6})");
    EXPECT_EQ(VrennSettings::GetProjectID(), 5);
    // The new runtime becomes the current one although the fixture's still exists. It has no
    // settings resource registered, so the getter answers the default 0, neither 5 nor 6.
    Engine::Runtime next;
    EXPECT_EQ(VrennSettings::GetProjectID(), 0);
}

// Each value begins with its store's letter, so an answer taken from the wrong store shows at
// once. UDP has a project record but no links, and its brand 6 differs from the other three.
constexpr const char* kStores = R"({
    "RateUs_Google": "g-rate", "RateUs_Apple": "a-rate", "RateUs_Amazon": "z-rate",
    "MoreGames_Google": "g-more", "MoreGames_Apple": "a-more", "MoreGames_Amazon": "z-more",
    "SocialMedia_Google": {"Facebook": "g-fb", "Instagram": "g-ig", "Youtube": "g-yt"},
    "SocialMedia_Apple": {"Facebook": "a-fb", "Instagram": "a-ig", "Youtube": "a-yt"},
    "SocialMedia_Amazon": {"Facebook": "z-fb", "Instagram": "z-ig", "Youtube": "z-yt"},
    "ProjectData_Google": {"ProjectName": "g", "Brand": 1},
    "ProjectData_Apple": {"ProjectName": "a", "Brand": 2},
    "ProjectData_Amazon": {"ProjectName": "z", "Brand": 4},
    "ProjectData_UDP": {"ProjectName": "u", "Brand": 6, "Category": 3}
})";

TEST_F(VrennSettingsTest, LinksAndRecordsFollowThePlatform) {
    Author(kStores);
    struct Case {
        Platforms platform;
        const char* prefix;
        const char* project;
    } cases[] = {
        {Platforms::Google, "g", "g"}, {Platforms::Apple, "a", "a"}, {Platforms::Amazon, "z", "z"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Instance() gives the live settings object, so the platform can be switched without a
        // reload and the getters follow at once.
        VrennSettings::Instance().Platform = c.platform;
        const std::string p = c.prefix;
        EXPECT_EQ(VrennSettings::GetRateUsURL(), p + "-rate");
        EXPECT_EQ(VrennSettings::GetMoreGamesURL(), p + "-more");
        EXPECT_EQ(VrennSettings::GetFacebookURL(), p + "-fb");
        EXPECT_EQ(VrennSettings::GetInstagramURL(), p + "-ig");
        EXPECT_EQ(VrennSettings::GetYoutubeURL(), p + "-yt");
        EXPECT_EQ(VrennSettings::GetProjectInfo().ProjectName, c.project);
    }
}

TEST_F(VrennSettingsTest, UdpHasOnlyTheRatingTextAndItsOwnRecord) {
    Author(kStores);
    VrennSettings::Instance().Platform = Platforms::UDP;
    // This text is not in kStores: for UDP the rating getter answers a fixed string, while the
    // other link getters give no value.
    EXPECT_EQ(VrennSettings::GetRateUsURL(), "UPD RateUs");
    EXPECT_FALSE(VrennSettings::GetMoreGamesURL().has_value());
    EXPECT_FALSE(VrennSettings::GetFacebookURL().has_value());
    EXPECT_FALSE(VrennSettings::GetInstagramURL().has_value());
    EXPECT_FALSE(VrennSettings::GetYoutubeURL().has_value());
    EXPECT_EQ(VrennSettings::GetProjectInfo().ProjectName, "u");
    EXPECT_EQ(VrennSettings::GetBrand(), Shared::Brands::Hollowpine);
}

TEST_F(VrennSettingsTest, SharedDataRecordsUdpAsGoogle) {
    Author(kStores);
    VrennSettings::Instance().Platform = Platforms::UDP;
    // Only the platform is mapped. Brand 6 and category 3 still come from ProjectData_UDP; reading
    // the Google record would have given brand 1.
    VrennSettings::OverrideSharedData();
    EXPECT_EQ(SharedUtils::Platform, Platforms::Google);
    EXPECT_EQ(SharedUtils::Brand, Shared::Brands::Hollowpine);
    EXPECT_EQ(SharedUtils::Category, Shared::ProjectCategory::Board);
    // The settings themselves keep UDP.
    EXPECT_EQ(VrennSettings::GetPlatform(), Platforms::UDP);
}

TEST_F(VrennSettingsTest, SharedDataTakesTheProjectValues) {
    // Platform 2 is Amazon, so brand 5 and category 12 are taken from ProjectData_Amazon and
    // arrive as Glintmoor and Simulation. Each value here differs from the start value in
    // SharedUtils, so a field that was not copied would show.
    Author(R"({"UserSignature": "a9f3", "ProjectID": 1001, "Platform": 2, "EnableLogs": true,
               "EnableTestAds": true, "ProjectOrientation": 1,
               "ProjectData_Amazon": {"Brand": 5, "Category": 12}})");
    VrennSettings::OverrideSharedData();
    EXPECT_EQ(SharedUtils::ProjectID, 1001);
    EXPECT_EQ(SharedUtils::Signature, "a9f3");
    EXPECT_TRUE(SharedUtils::EnableLogs);
    EXPECT_TRUE(SharedUtils::TestAds);
    EXPECT_EQ(SharedUtils::Platform, Platforms::Amazon);
    EXPECT_EQ(SharedUtils::Brand, Shared::Brands::Glintmoor);
    EXPECT_EQ(SharedUtils::Category, Shared::ProjectCategory::Simulation);
    EXPECT_EQ(SharedUtils::GameOrientation, Shared::Orientation::Portrait);
}

TEST_F(VrennSettingsTest, ServerOverridesActAtOnceButReachSharedDataOnlyWhenCopied) {
    Author(R"({"EnableLogs": true})");
    VrennSettings::OverrideSharedData();
    ASSERT_TRUE(SharedUtils::EnableLogs);
    // The fourth argument turns logging off, the opposite of the authored value, so the settings
    // and the shared copy can be told apart afterwards.
    VrennSettings::OverrideProjectSettings(true, true, true, false, CampaignType::BrandCampaign,
                                           CampaignType::CategoryCampaign);
    EXPECT_TRUE(VrennSettings::IsAdvertisementsEnabled());
    EXPECT_TRUE(VrennSettings::IsCrossPromoEnabled());
    EXPECT_TRUE(VrennSettings::Instance().EnableTestAds);
    EXPECT_FALSE(VrennSettings::Instance().EnableLogs);
    EXPECT_EQ(VrennSettings::Instance().CampaignType, CampaignType::BrandCampaign);
    EXPECT_EQ(VrennSettings::Instance().ReceiveUniversalAds, CampaignType::CategoryCampaign);
    // Still on: the override changed the settings object alone, and the copy below is what brings
    // the change over.
    EXPECT_TRUE(SharedUtils::EnableLogs);
    VrennSettings::OverrideSharedData();
    EXPECT_FALSE(SharedUtils::EnableLogs);
}

// Each switch of the project record lands in its own field: every case sets exactly one of
// the four on (and one case all off), so two swapped assignments show.
TEST_F(VrennSettingsTest, EachServerOverrideLandsInItsOwnField) {
    struct Switches {
        bool testAds, advertisements, crossPromo, logs;
        // Compares all four switches at once, so a case also fails when a switch that should be
        // off comes out on.
        bool operator==(const Switches&) const = default;
    };
    const Switches cases[] = {{true, false, false, false},
                              {false, true, false, false},
                              {false, false, true, false},
                              {false, false, false, true},
                              {false, false, false, false}};
    for (const Switches& c : cases) {
        // The trace runs the four values together in argument order; the first case reads
        // truefalsefalsefalse.
        SCOPED_TRACE(testing::Message() << c.testAds << c.advertisements << c.crossPromo << c.logs);
        VrennSettings::OverrideProjectSettings(c.testAds, c.advertisements, c.crossPromo, c.logs,
                                               CampaignType::BrandCampaign,
                                               CampaignType::CategoryCampaign);
        const VrennSettings& settings = VrennSettings::Instance();
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ((Switches{settings.EnableTestAds, settings.EnableAdvertisements,
                            settings.EnableCrossPromo, settings.EnableLogs}),
                  c);
        EXPECT_EQ(VrennSettings::IsAdvertisementsEnabled(), c.advertisements);
        EXPECT_EQ(VrennSettings::IsCrossPromoEnabled(), c.crossPromo);
    }
    // The two campaign choices are told apart the same way.
    VrennSettings::OverrideProjectSettings(
        false, false, false, false, CampaignType::CategoryCampaign, CampaignType::BrandCampaign);
    // These are the loop's two campaign values in reverse, so a function that swapped them or
    // ignored the new ones would fail here.
    EXPECT_EQ(VrennSettings::Instance().CampaignType, CampaignType::CategoryCampaign);
    EXPECT_EQ(VrennSettings::Instance().ReceiveUniversalAds, CampaignType::BrandCampaign);
}

TEST_F(VrennSettingsTest, PlacementLookUpAnswersTheFirstOfItsName) {
    // Two entries share name 0, which is MainMenu. The look-up returns the first, with type 1
    // (CrossPromo), and not the second, which is unused and of type 2. Name 5 is LevelComplete,
    // found behind both.
    Author(R"({"AdPlacement": [
        {"Use": true, "PlacementName": 0, "PlacementType": 1},
        {"Use": false, "PlacementName": 0, "PlacementType": 2},
        {"Use": true, "PlacementName": 5, "PlacementType": 0}]})");
    EXPECT_EQ(VrennSettings::GetPlacementByName(PlacementNames::MainMenu),
              AdPlacements(true, PlacementNames::MainMenu, PlacementTypes::CrossPromo));
    EXPECT_EQ(VrennSettings::GetPlacementByName(PlacementNames::LevelComplete),
              AdPlacements(true, PlacementNames::LevelComplete, PlacementTypes::Network));
    // A name that has no entry gives no value rather than a default placement.
    EXPECT_FALSE(VrennSettings::GetPlacementByName(PlacementNames::PauseScreen).has_value());
}

TEST_F(VrennSettingsTest, OverridePlacementsReplacesTheList) {
    Author(R"({"AdPlacement": [{"Use": true, "PlacementName": 0, "PlacementType": 1}]})");
    VrennSettings::OverridePlacements(
        {AdPlacements(false, PlacementNames::PauseScreen, PlacementTypes::Both)});
    // The authored MainMenu entry is gone, so the new list is not merged with the old one.
    EXPECT_FALSE(VrennSettings::GetPlacementByName(PlacementNames::MainMenu).has_value());
    // The entry is returned although its Use flag is false; the look-up goes by name alone, and
    // callers have to check the flag.
    EXPECT_EQ(VrennSettings::GetPlacementByName(PlacementNames::PauseScreen),
              AdPlacements(false, PlacementNames::PauseScreen, PlacementTypes::Both));
    // An empty list is taken as it is and clears the placements; it does not mean "keep the old
    // ones".
    VrennSettings::OverridePlacements({});
    EXPECT_TRUE(VrennSettings::Instance().AdPlacement.empty());
}

TEST_F(VrennSettingsTest, SetTotalPlayersChangesTheCount) {
    // No asset was authored, so this loads the default settings, with 3 players, and changes that
    // count in place.
    VrennSettings::SetTotalPlayers(5);
    EXPECT_EQ(VrennSettings::GetTotalPlayers(), 5);
}

TEST_F(VrennSettingsTest, BrandLogoIsThePictureNamedAfterTheLabel) {
    Author(R"({"Platform": 1, "ProjectData_Apple": {"Brand": 2}})");
    // No picture is registered yet, so the answer is null. That answer is not kept: the same call
    // finds the picture once it is registered below.
    EXPECT_EQ(VrennSettings::GetBrandLogo(), nullptr);
    auto duskmere = std::make_shared<Engine::Texture>();
    // A second picture under another brand's label makes sure the choice follows brand 2,
    // Duskmere, and is not just whichever picture exists. The check compares pointers, so it has
    // to be the same object.
    runtime_.Resources().RegisterValue("ZelvoInteractive/BrandLogo/Amberfall",
                                       std::make_shared<Engine::Texture>());
    runtime_.Resources().RegisterValue("ZelvoInteractive/BrandLogo/Duskmere", duskmere);
    EXPECT_EQ(VrennSettings::GetBrandLogo(), duskmere);
}

// Some resource that is neither text, a template nor a picture (a sound, a data asset...).
struct NotAPicture : Engine::Resource {};

TEST_F(VrennSettingsTest, BrandLogoThatIsNoPictureIsNoLogo) {
    // One resource of each kind that is not a texture. No settings are authored, so the brand is
    // the default, Amberfall, and each is registered under that label.
    const std::shared_ptr<Engine::Resource> others[] = {
        std::make_shared<Engine::TextResource>("not a picture"),
        std::make_shared<Engine::ObjectTemplate>(
            [](Engine::Runtime&, Engine::SceneObject*) { return nullptr; }),
        std::make_shared<NotAPicture>(),
    };
    for (const std::shared_ptr<Engine::Resource>& other : others) {
        // Registering under the same path again replaces the previous resource, so each round
        // meets just its own.
        runtime_.Resources().RegisterValue("ZelvoInteractive/BrandLogo/Amberfall", other);
        Engine::LogCapture capture;
        EXPECT_EQ(VrennSettings::GetBrandLogo(), nullptr);
        // A resource of the wrong type gives no logo and one warning naming the path; the new
        // capture in each round keeps the count at one.
        EXPECT_EQ(capture.Count(LogLevel::Warning, "ZelvoInteractive/BrandLogo/Amberfall"), 1);
    }
}

}  // namespace
