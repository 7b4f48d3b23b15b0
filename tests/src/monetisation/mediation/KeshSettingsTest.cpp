/*
 * Checks how the mediation settings load from a JSON resource and what their static accessors then
 * answer. A test that needs certain values registers its text with the fixture's runtime first,
 * because the first access loads one instance which later calls and direct field writes then
 * share. Other tests change that instance after loading, through build parameters, key overrides
 * or a push from the project settings. Log lines are counted along the way, so a repeated load or
 * an unexpected complaint shows up as a failure.
 */
#include "src/monetisation/mediation/KeshSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"
#include "src/monetisation/mediation/MediationSettingsDump.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/shared/SharedDataSnapshot.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Platform::IronSource::IronSourceBannerSize;
using Plexa::AdMobAdUnits;
using Plexa::BannerSizes;
using Plexa::KeshSettings;
using Shared::Brands;
using Shared::Platforms;

class KeshSettingsTest : public testing::Test {
  protected:
    // Has to run before the test's first access to the settings: the instance is created once, so
    // text registered later would not be read into it.
    void Author(const std::string& json) {
        runtime_.Resources().RegisterValue(KeshSettings::kResourcePath,
                                           std::make_shared<Engine::TextResource>(json));
    }
    // The project settings are a separate resource under their own path, so a test can author
    // either one or both.
    void AuthorProject(const std::string& json) {
        runtime_.Resources().RegisterValue(Ostrel::Settings::VrennSettings::kResourcePath,
                                           std::make_shared<Engine::TextResource>(json));
    }

    // Declared ahead of the runtime, so it is built first and destroyed last, after the runtime's
    // teardown has finished.
    SharedTest::SharedDataSnapshot snapshot_;
    Engine::Runtime runtime_;
};

// Paths are taken from the directory in the environment variable, or from the working directory
// when it is unset. A file that cannot be opened gives an empty string and no error, which is why
// the caller asserts on the text.
std::string ReadSourceFile(const std::string& relative) {
    const char* root = std::getenv("SUPERHERO_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(KeshSettingsTest, MissingResourceGivesTheDefaultsAndSaysInstanceCreatedOnce) {
    LogCapture capture;
    // The reference and the static getters below read the same instance, so fields and accessors
    // can be checked side by side.
    const KeshSettings& s = KeshSettings::Instance();
    // The second access must find the existing instance; the counts of 1 below would be 2 if it
    // loaded again.
    KeshSettings::Instance();
    EXPECT_EQ(capture.Count(LogLevel::Info, "INSTANCE CREATED"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "ZelvoInteractive/Plexa/KeshSettings"), 1);
    EXPECT_EQ(KeshSettings::GetPlatform(), Platforms::Google);
    EXPECT_EQ(KeshSettings::GetBrand(), Brands::Amberfall);
    EXPECT_FLOAT_EQ(KeshSettings::GetAdDelay(), 1.0f);
    EXPECT_TRUE(KeshSettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 20.0f);
    EXPECT_EQ(s.BannerSize, BannerSizes::SMART);
    EXPECT_EQ(KeshSettings::GetBannerPosition(), KeshSettings::IronSourceBannerPosition::BOTTOM);
    EXPECT_EQ(KeshSettings::GetMRECBannerPosition(), KeshSettings::AdPosition::BottomLeft);
    EXPECT_FALSE(KeshSettings::EnableIconAd());
    EXPECT_FALSE(KeshSettings::EnableBannerAd());
    EXPECT_FALSE(KeshSettings::EnableInterstitialAd());
    EXPECT_FALSE(KeshSettings::EnableIntersitialVideoAd());
    EXPECT_TRUE(KeshSettings::EnableVideoAd());
    EXPECT_FALSE(KeshSettings::EnableNativeAd());
    EXPECT_TRUE(KeshSettings::EnableNativeVideoAd());
    EXPECT_FALSE(KeshSettings::IsChildDirected());
    EXPECT_FALSE(KeshSettings::GetLogs());
    EXPECT_FALSE(KeshSettings::GetValidation());
    EXPECT_FALSE(KeshSettings::GetTestMode());
    EXPECT_EQ(KeshSettings::GetMediationKey(), "");
    // No authored AdMob record: no identifier and no ad units.
    EXPECT_EQ(KeshSettings::GetAdmobAppID(), "");
    EXPECT_FALSE(KeshSettings::GetAdmobAdUnits().has_value());
    EXPECT_EQ(s.banner_Google, Plexa::BannerData());
}

TEST_F(KeshSettingsTest, ResourceThatIsNotJsonGivesTheDefaultsWithAnError) {
    // The closing brace is left out on purpose. The readable part holds 45, yet the timer below is
    // the default 20, so nothing is taken from a text that fails to parse.
    Author(R"({"TimerValue": 45, "UserSignature": "x")");
    LogCapture capture;
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 20.0f);
    EXPECT_EQ(KeshSettings::GetSignature(), "");
    EXPECT_EQ(capture.Count(LogLevel::Error, "is not a JSON object"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Info, "INSTANCE CREATED"), 1);
}

TEST_F(KeshSettingsTest, ShippedAssetReadsWholeAndSharesTheProjectsSignature) {
    const std::string kesh =
        ReadSourceFile("content/resources/ZelvoInteractive/Plexa/KeshSettings.json");
    const std::string project =
        ReadSourceFile("content/resources/ZelvoInteractive/Ostrel/VrennSettings.json");
    // Guards against a wrong source directory, where the empty text would otherwise fail further
    // down with a less obvious message.
    ASSERT_FALSE(kesh.empty());
    Author(kesh);
    AuthorProject(project);
    LogCapture capture;
    // This first access is what loads the shipped file, so the capture opened just above covers
    // the whole load.
    EXPECT_NE(KeshSettings::GetAdmobAppID(), "");
    EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
    // Both assets identify the same project to the server.
    EXPECT_EQ(KeshSettings::GetSignature(), Ostrel::Settings::VrennSettings::GetSignature());
}

// Each store's values carry their own prefix, so a result shows which record it came from. The
// "z-" values are Amazon's and must not turn up in the platform table below.
constexpr const char* kStores = R"({
    "MEDKEY_Google": "g-key", "MEDKEY_Amazon": "z-key", "MEDKEY_Apple": "a-key",
    "AdmobIDs_Google": {"AppID": "g-app", "AdUnits": {"BannerId": "g-banner"}},
    "AdmobIDs_Amazon": {"AppID": "z-app", "AdUnits": {"BannerId": "z-banner"}},
    "AdmobIDs_Apple": {"AppID": "a-app", "AdUnits": {"BannerId": "a-banner"}}
})";

TEST_F(KeshSettingsTest, KeysAndAdMobRecordsFollowThePlatform) {
    Author(kStores);
    struct Case {
        int platform;
        const char* key;
        const char* appId;
        const char* bannerUnit;  // null: no ad units
    } cases[] = {
        {0, "g-key", "g-app", "g-banner"},
        {1, "a-key", "a-app", "a-banner"},
        // Amazon and UDP builds use Google's key; Amazon uses Google's AdMob record too.
        {2, "g-key", "g-app", "g-banner"},
        {3, "g-key", "", nullptr},
        // A platform number outside the declaration has nothing.
        {9, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        // The instance is loaded once and only the platform changes between cases, so key and
        // record are chosen at the time of the call. The cast lets the table include 9, which
        // names no platform.
        KeshSettings::SetPlatform(static_cast<Platforms>(c.platform));
        EXPECT_EQ(KeshSettings::GetMediationKey(), c.key);
        EXPECT_EQ(KeshSettings::GetAdmobAppID(), c.appId);
        const std::optional<AdMobAdUnits> units = KeshSettings::GetAdmobAdUnits();
        // Checked with an assertion because the units are dereferenced next; a null column means
        // the optional must be empty.
        ASSERT_EQ(units.has_value(), c.bannerUnit != nullptr);
        if (units) {
            EXPECT_EQ(units->BannerId, c.bannerUnit);
        }
    }
    // The platform is still 9 from the last case, where the general getter gives an empty key. The
    // getters for one store ignore the current platform.
    EXPECT_EQ(KeshSettings::GetMediationKey_Google(), "g-key");
    EXPECT_EQ(KeshSettings::GetMediationKey_Apple(), "a-key");
}

TEST_F(KeshSettingsTest, NullAdMobRecordHasNoIdentifierOnItsPlatform) {
    // Platform 1 is Apple. Its record is present but null, and the Google record beside it must
    // not be used as a fallback.
    Author(R"({"Platform": 1, "AdmobIDs_Apple": null,
               "AdmobIDs_Google": {"AppID": "g-app"}})");
    EXPECT_EQ(KeshSettings::GetAdmobAppID(), "");
    EXPECT_FALSE(KeshSettings::GetAdmobAdUnits().has_value());
}

TEST_F(KeshSettingsTest, BannerSizeGivesTheNetworksSizeWithSmartAdaptive) {
    struct Case {
        int size;
        // A pointer, because the test compares identity: the getter must return the network's own
        // shared object, not an equal copy.
        const IronSourceBannerSize* expected;
    } cases[] = {
        {1, &IronSourceBannerSize::LARGE},  {2, &IronSourceBannerSize::RECTANGLE},
        {3, &IronSourceBannerSize::BANNER}, {4, &IronSourceBannerSize::SMART},
        {0, &IronSourceBannerSize::SMART},  {17, &IronSourceBannerSize::SMART},
    };
    // Cleared first so that the flag can only be true if the getter set it. The first case returns
    // LARGE and still expects SMART to be adaptive, so the flag is set whichever size is chosen.
    IronSourceBannerSize::SMART.SetAdaptive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        KeshSettings::Instance().BannerSize = static_cast<BannerSizes>(c.size);
        EXPECT_EQ(&KeshSettings::GetBannerSize(), c.expected);
        EXPECT_TRUE(IronSourceBannerSize::SMART.IsAdaptive());
    }
}

TEST_F(KeshSettingsTest, BuildStageSetsOrLeavesLogsValidationAndTestMode) {
    struct Case {
        const char* stage;
        bool expected;  // for the stage that leaves them: the values before
    } cases[] = {{"testing", true}, {"production", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Each switch starts at the opposite of what is expected, so a stage that wrote nothing
        // would fail. For "testing" all three go from false to true.
        KeshSettings::Instance().Logs = !c.expected;
        KeshSettings::Instance().Validation = !c.expected;
        KeshSettings::SetTestMode(!c.expected);
        KeshSettings::SetBuildTimeParameters("sig-" + std::string(c.stage), Brands::Duskmere,
                                             Platforms::Amazon, c.stage);
        EXPECT_EQ(KeshSettings::GetSignature(), "sig-" + std::string(c.stage));
        EXPECT_EQ(KeshSettings::GetBrand(), Brands::Duskmere);
        EXPECT_EQ(KeshSettings::GetPlatform(), Platforms::Amazon);
        EXPECT_EQ(KeshSettings::GetLogs(), c.expected);
        EXPECT_EQ(KeshSettings::GetValidation(), c.expected);
        EXPECT_EQ(KeshSettings::GetTestMode(), c.expected);
    }
    // Any other stage (and the capitalised names) leaves the three switches alone.
    for (const char* stage : {"staging", "Testing", ""}) {
        SCOPED_TRACE(stage);
        // Mixed values: a stage that turned everything on would change the validation switch, and
        // one that turned everything off would change the other two. Signature and platform are
        // still replaced.
        KeshSettings::Instance().Logs = true;
        KeshSettings::Instance().Validation = false;
        KeshSettings::SetTestMode(true);
        KeshSettings::SetBuildTimeParameters("other", Brands::Fernwhistle, Platforms::UDP, stage);
        EXPECT_EQ(KeshSettings::GetSignature(), "other");
        EXPECT_EQ(KeshSettings::GetPlatform(), Platforms::UDP);
        EXPECT_TRUE(KeshSettings::GetLogs());
        EXPECT_FALSE(KeshSettings::GetValidation());
        EXPECT_TRUE(KeshSettings::GetTestMode());
    }
}

TEST_F(KeshSettingsTest, OverrideMediationKeysSetsTheThreeStoresInOrder) {
    Author(R"({"MEDKEY_Google": "old-g", "MEDKEY_Amazon": "old-z", "MEDKEY_Apple": "old-a"})");
    // Pairs hold the key first and the store name second, and are applied in turn, so "second-g"
    // replaces "first-g". "UDP" and the lower-case "google" match no store and are skipped without
    // disturbing the rest.
    KeshSettings::OverrideMediationKeys({{"first-g", "Google"},
                                         {"udp", "UDP"},
                                         {"lower", "google"},
                                         {"a", "Apple"},
                                         {"second-g", "Google"}});
    const KeshSettings& s = KeshSettings::Instance();
    EXPECT_EQ(s.MEDKEY_Google, "second-g");
    EXPECT_EQ(s.MEDKEY_Amazon, "old-z");
    EXPECT_EQ(s.MEDKEY_Apple, "a");
    // A later call changes the stores it names, and the reference taken earlier sees the new value
    // because the instance is the same.
    KeshSettings::OverrideMediationKeys({{"z", "Amazon"}});
    EXPECT_EQ(s.MEDKEY_Amazon, "z");
}

TEST_F(KeshSettingsTest, ProjectSettingsPushPlatformLogsAndBrand) {
    Author(R"({"Platform": 1, "Logs": false, "Brand": 0})");
    // Every pushed value differs from the mediation resource above. The brand must come from the
    // UDP record (6) and not from Google's (2), even though the shared data ends up recording
    // Google.
    AuthorProject(R"({"Platform": 3, "EnableLogs": true,
                      "ProjectData_UDP": {"Brand": 6}, "ProjectData_Google": {"Brand": 2}})");
    LogCapture capture;
    Ostrel::Settings::VrennSettings::OverrideSharedData();
    // The mediation settings are loaded by the push itself.
    EXPECT_EQ(capture.Count(LogLevel::Info, "INSTANCE CREATED"), 1);
    // UDP stays UDP here, while the shared data records it as Google.
    EXPECT_EQ(KeshSettings::GetPlatform(), Platforms::UDP);
    EXPECT_EQ(Shared::SharedUtils::Platform, Platforms::Google);
    EXPECT_TRUE(KeshSettings::GetLogs());
    EXPECT_EQ(KeshSettings::GetBrand(), Brands::Hollowpine);

    Ostrel::Settings::VrennSettings::OverrideProjectSettings(
        false, false, false, false, Ostrel::Settings::CampaignType::LocalCampaign,
        Ostrel::Settings::CampaignType::LocalCampaign);
    // Changing the project's platform is followed by another push, which carries it over. No
    // record is authored for Apple, and the brand comes out as Amberfall.
    Ostrel::Settings::VrennSettings::Instance().Platform = Platforms::Apple;
    Ostrel::Settings::VrennSettings::OverrideSharedData();
    EXPECT_EQ(KeshSettings::GetPlatform(), Platforms::Apple);
    EXPECT_FALSE(KeshSettings::GetLogs());
    EXPECT_EQ(KeshSettings::GetBrand(), Brands::Amberfall);
}

TEST_F(KeshSettingsTest, AdsSwitchIsTheProjectSettings) {
    AuthorProject(R"({"EnableAdvertisements": true})");
    EXPECT_TRUE(KeshSettings::IsAdvertisementsEnabled());
    // Changed after the first read and seen at once, so the switch is looked up in the project
    // settings on each call and not copied.
    Ostrel::Settings::VrennSettings::Instance().EnableAdvertisements = false;
    EXPECT_FALSE(KeshSettings::IsAdvertisementsEnabled());
}

TEST_F(KeshSettingsTest, DumpIsNullUntilLoadedThenShowsTheValuesInUseButNoSecret) {
    // Asking for the dump must not load the settings. If it did, the defaults would already be in
    // place and the text authored next would be ignored.
    EXPECT_TRUE(Plexa::DumpMediationSettings().is_null());
    Author(R"({"Platform": 1, "Brand": 3, "MEDKEY_Apple": "a-key", "MEDKEY_Google": "g-key",
               "AdmobIDs_Apple": {"AppID": "a-app"}, "TimerValue": 35, "EnableTimer": false,
               "BannerSize": 2, "BannerPosition": 1, "TestMode": true,
               "GameAnalyticsIDs_Apple": {"GameKey": "a-gk", "SecretKey": "a-secret"}})");
    KeshSettings::Instance();
    const nlohmann::ordered_json dump = Plexa::DumpMediationSettings();
    EXPECT_EQ(dump["platform"], "Apple");
    EXPECT_EQ(dump["brand"], "Emberlane");
    EXPECT_EQ(dump["mediationKey"], "a-key");
    EXPECT_EQ(dump["admobAppId"], "a-app");
    EXPECT_EQ(dump["gameAnalyticsGameKeys"]["Apple"], "a-gk");
    EXPECT_EQ(dump["timerEnabled"], false);
    EXPECT_EQ(dump["timerValue"], 35.0);
    EXPECT_EQ(dump["bannerSize"], "RECTANGLE");
    EXPECT_EQ(dump["bannerPosition"], "TOP");
    EXPECT_EQ(dump["testMode"], true);
    // Searches the whole serialised text, so the secret would be found under any field name.
    EXPECT_EQ(dump.dump().find("a-secret"), std::string::npos);
    // Zero is not a named position; the dump then prints the number itself instead of a name.
    KeshSettings::Instance().BannerPosition =
        static_cast<KeshSettings::IronSourceBannerPosition>(0);
    EXPECT_EQ(Plexa::DumpMediationSettings()["bannerPosition"], "0");
}

}  // namespace
