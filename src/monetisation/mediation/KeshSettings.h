#pragma once
// The mediation library's settings asset, read through static getters: the authored defaults
// for pacing, banner layout, house-ad kinds and audience, and the identifiers of every ad and
// analytics network per store platform.
//
// The asset is the JSON resource "ZelvoInteractive/Plexa/KeshSettings", loaded on first access
// and kept for the process (the lifetime of the game's runtime); that first access writes
// "INSTANCE CREATED" to the engine log. Without the resource, or when it is not a JSON object,
// a fresh instance with the defaults below is used.
//
// At run time the project settings push the platform, logging switch and label in
// (VrennSettings::OverrideSharedData), and the product server's identifier exchange
// (ServerAdIds.h) replaces the identifiers, banner values and pacing. These changes live in
// memory only; nothing is written back to the asset.
//
// The library reads the fields only through the getters; they are public so that the asset
// reader, the state dump and tests reach them. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/admob/AdPosition.h"
#include "platform/ironsource/IronSourceTypes.h"
#include "src/monetisation/mediation/KeshRecords.h"
#include "src/shared/Brands.h"
#include "src/shared/MediationData.h"
#include "src/shared/Platforms.h"

namespace ZelvoInteractive::Plexa {

class KeshSettings {
  public:
    static constexpr const char* kResourcePath = "ZelvoInteractive/Plexa/KeshSettings";

    using AdPosition = Platform::AdMob::AdPosition;
    using IronSourceBannerPosition = Platform::IronSource::IronSourceBannerPosition;
    using IronSourceBannerSize = Platform::IronSource::IronSourceBannerSize;

    struct AdMobIDs {
        std::string AppID;
        AdMobAdUnits AdUnits;

        AdMobIDs() = default;
        explicit AdMobIDs(std::string appId) : AppID(std::move(appId)) {}
        bool operator==(const AdMobIDs&) const = default;

        template <class V>
        void VisitFields(V& v) {
            v("AppID", AppID);
            v("AdUnits", AdUnits);
        }
    };

    struct GameAnalyticsIDs {
        std::string GameKey;
        std::string SecretKey;

        GameAnalyticsIDs() = default;
        GameAnalyticsIDs(std::string gameKey, std::string secretKey)
            : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}
        bool operator==(const GameAnalyticsIDs&) const = default;

        template <class V>
        void VisitFields(V& v) {
            v("GameKey", GameKey);
            v("SecretKey", SecretKey);
        }
    };

    // ---- fields, in declaration order (also the asset's member order) ----
    // Editing-tool switch; not read at run time.
    bool EnablePlugin = false;
    // Sent to the server with the identifier request; 35 to 55 characters when authored.
    std::string UserSignature;
    // Editing tools only.
    std::string BundleIdentifier;
    Shared::Brands Brand = Shared::Brands::Amberfall;
    Shared::Platforms Platform = Shared::Platforms::Google;
    // Seconds between the decision to show a network interstitial and the show.
    float AdDelay = 1.0f;
    bool EnableTimer = true;
    // Seconds between interstitials.
    float TimerValue = 20.0f;
    std::string MEDKEY_Google;
    std::string MEDKEY_Amazon;
    std::string MEDKEY_Apple;
    // A missing record (null in the asset) has no application identifier and no ad units.
    std::optional<AdMobIDs> AdmobIDs_Google;
    std::optional<AdMobIDs> AdmobIDs_Amazon;
    std::optional<AdMobIDs> AdmobIDs_Apple;
    GameAnalyticsIDs GameAnalyticsIDs_Google;
    GameAnalyticsIDs GameAnalyticsIDs_Amazon;
    GameAnalyticsIDs GameAnalyticsIDs_Apple;
    AdIds Google_IDs;
    AdIds Amazon_IDs;
    AdIds Apple_IDs;
    BannerData banner_Google;
    BannerData banner_Apple;
    BannerData banner_Amazon;
    // Editing-tool message; not read at run time.
    std::string error;
    // For the Apple build's property list; not read at run time.
    std::vector<std::string> SKAdNetworkIDs;
    BannerSizes BannerSize = BannerSizes::SMART;
    IronSourceBannerPosition BannerPosition = IronSourceBannerPosition::BOTTOM;
    AdPosition MRECPosition = AdPosition::BottomLeft;
    // House-ad kinds the cross-promotion service may show.
    bool enableIconAd = false;
    bool enableBannerAd = false;
    bool enableInterstitialAd = false;
    bool enableIntersitialVideoAd = false;
    bool enableVideoAd = true;
    bool enableNativeAd = false;
    bool enableNativeVideoAd = true;
    bool ChildDirected = false;
    // Overwritten at run time from the shared logging switch.
    bool Logs = false;
    // Asks the network to validate its integration at start.
    bool Validation = false;
    // Test keys and test ad units; overwritten at run time from the shared test-ads switch.
    bool TestMode = false;

    // ---- the loaded asset ----
    static KeshSettings& Instance();

    // ---- getters ----
    static std::string GetSignature();
    static Shared::Brands GetBrand();
    static Shared::Platforms GetPlatform();
    // The project-wide ads switch of the project settings.
    static bool IsAdvertisementsEnabled();
    static bool IsAdTimerEnabled();
    static float GetAdTimer();
    static float GetAdDelay();
    // MEDKEY_Google for Google, Amazon and UDP builds, MEDKEY_Apple for Apple, else empty.
    static std::string GetMediationKey();
    static std::string GetMediationKey_Google();
    static std::string GetMediationKey_Apple();
    // Google's record serves Google and Amazon builds, Apple's the Apple build; other
    // platforms, and a missing record, have no identifier (empty) and no ad units (nothing).
    static std::string GetAdmobAppID();
    static std::optional<AdMobAdUnits> GetAdmobAdUnits();
    static bool IsChildDirected();
    static bool GetLogs();
    static bool GetValidation();
    static bool GetTestMode();
    // The network's size object for BannerSize (SMART for any undeclared value), with the
    // adaptive flag of SMART set first.
    static const IronSourceBannerSize& GetBannerSize();
    static IronSourceBannerPosition GetBannerPosition();
    static AdPosition GetMRECBannerPosition();
    static bool EnableIconAd();
    static bool EnableBannerAd();
    static bool EnableInterstitialAd();
    static bool EnableIntersitialVideoAd();
    static bool EnableVideoAd();
    static bool EnableNativeAd();
    static bool EnableNativeVideoAd();

    // ---- setters ----
    static void SetBrand(Shared::Brands brand);
    static void SetLogs(bool logs);
    static void SetTestMode(bool test);
    static void SetPlatform(Shared::Platforms platform);

    // ---- the server's identifiers (KeshSettingsServer.cpp) ----
    // Replaces the banner rows and identifiers by the reply's rows, then derives the keys,
    // AdMob records, analytics keys and banner values from them.
    static void SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                           const std::vector<AdIdData>& adIdData);
    // Turns pacing on; the interval changes only when `platform` is this build's.
    static void SetAdTimer(float timer, Shared::Platforms platform);
    static void SetMediationIDs();
    static void SetBannerValues();

    // ---- build tooling ----
    static void OverrideMediationKeys(const std::vector<Shared::MediationData>& data);
    // "testing" turns logs, validation and test mode on, "production" off; other stages
    // leave them.
    static void SetBuildTimeParameters(std::string signature, Shared::Brands brand,
                                       Shared::Platforms platform, const std::string& buildStage);

    template <class V>
    void VisitFields(V& v);

  private:
    static std::shared_ptr<KeshSettings> Load();
};

template <class V>
void KeshSettings::VisitFields(V& v) {
    v("EnablePlugin", EnablePlugin);
    v("UserSignature", UserSignature);
    v("BundleIdentifier", BundleIdentifier);
    v("Brand", Brand);
    v("Platform", Platform);
    v("AdDelay", AdDelay);
    v("EnableTimer", EnableTimer);
    v("TimerValue", TimerValue);
    v("MEDKEY_Google", MEDKEY_Google);
    v("MEDKEY_Amazon", MEDKEY_Amazon);
    v("MEDKEY_Apple", MEDKEY_Apple);
    v("AdmobIDs_Google", AdmobIDs_Google);
    v("AdmobIDs_Amazon", AdmobIDs_Amazon);
    v("AdmobIDs_Apple", AdmobIDs_Apple);
    v("GameAnalyticsIDs_Google", GameAnalyticsIDs_Google);
    v("GameAnalyticsIDs_Amazon", GameAnalyticsIDs_Amazon);
    v("GameAnalyticsIDs_Apple", GameAnalyticsIDs_Apple);
    v("Google_IDs", Google_IDs);
    v("Amazon_IDs", Amazon_IDs);
    v("Apple_IDs", Apple_IDs);
    v("banner_Google", banner_Google);
    v("banner_Apple", banner_Apple);
    v("banner_Amazon", banner_Amazon);
    v("error", error);
    v("SKAdNetworkIDs", SKAdNetworkIDs);
    v("BannerSize", BannerSize);
    v("BannerPosition", BannerPosition);
    v("MRECPosition", MRECPosition);
    v("enableIconAd", enableIconAd);
    v("enableBannerAd", enableBannerAd);
    v("enableInterstitialAd", enableInterstitialAd);
    v("enableIntersitialVideoAd", enableIntersitialVideoAd);
    v("enableVideoAd", enableVideoAd);
    v("enableNativeAd", enableNativeAd);
    v("enableNativeVideoAd", enableNativeVideoAd);
    v("ChildDirected", ChildDirected);
    v("Logs", Logs);
    v("Validation", Validation);
    v("TestMode", TestMode);
}

}  // namespace ZelvoInteractive::Plexa
