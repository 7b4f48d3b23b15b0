#pragma once
// The game kit's project settings asset, read through static getters.
//
// The asset is the JSON data asset at the resource path "ZelvoInteractive/Ostrel/VrennSettings",
// loaded on first use and kept for the process (the lifetime of the game's runtime). Without
// that resource, or when it is not a JSON object, a fresh asset with the defaults below is used:
// advertising, cross-promotion and logs off, project id 0, store links "Not Fetched".
//
// At run time the asset is also where the product server's answers land: the project record
// overrides the switches and the campaign choice, the placements reply replaces AdPlacement.
// These overrides change only the loaded copy, until the app ends; nothing is written back.
//
// Textures and video clips (Icon and the three cross-promotion media lists) are carried as
// resource paths; no run-time operation reads them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/shared/AdPlacements.h"
#include "src/shared/Brands.h"
#include "src/shared/BuildLocations.h"
#include "src/shared/BuildTypes.h"
#include "src/shared/CampaignType.h"
#include "src/shared/Orientation.h"
#include "src/shared/Platforms.h"
#include "src/shared/ProjectInfo.h"
#include "src/shared/SocialMediaLinks.h"
#include "src/shared/Stage.h"

namespace Engine {
class Texture;
}

namespace ZelvoInteractive::Ostrel::Settings {

class VrennSettings {
  public:
    static constexpr const char* kResourcePath = "ZelvoInteractive/Ostrel/VrennSettings";

    // ---- fields, in declaration order (also the asset's member order) ----
    std::string UserSignature;
    // -1 means "not assigned".
    int32_t ProjectID = 0;
    Shared::Platforms Platform = Shared::Platforms::Google;
    Shared::Orientation ProjectOrientation = Shared::Orientation::Landscape;
    ProjectInfo ProjectData_Google;
    ProjectInfo ProjectData_Apple;
    ProjectInfo ProjectData_Amazon;
    ProjectInfo ProjectData_UDP;
    std::string AppleID;
    std::string Icon;
    bool EnableAdvertisements = false;
    bool EnableTestAds = false;
    bool EnableCrossPromo = false;
    Settings::CampaignType CampaignType = Settings::CampaignType::LocalCampaign;
    Settings::CampaignType ReceiveUniversalAds = Settings::CampaignType::UniversalCampaign;
    bool EnableLogs = false;
    std::string RateUs_Google = "Not Fetched";
    std::string RateUs_Amazon = "Not Fetched";
    std::string RateUs_Apple = "Not Fetched";
    std::string MoreGames_Google = "Not Fetched";
    std::string MoreGames_Amazon = "Not Fetched";
    std::string MoreGames_Apple = "Not Fetched";
    SocialMediaLinks SocialMedia_Google;
    SocialMediaLinks SocialMedia_Apple;
    SocialMediaLinks SocialMedia_Amazon;
    std::string PromoText_1;
    std::string PromoText_2;
    std::string PromoText_3;
    std::vector<std::string> InterstitialAds;
    std::vector<std::string> InterstitialVideoAds;
    std::vector<std::string> VideoAds;
    // Carried for the authoring tools; scene changes fade in every case.
    bool FadeTransition = true;
    // The fade system falls back on the default when the authored speed is not above zero.
    static constexpr float kDefaultFadeSpeed = 1.5f;
    float FadeSpeed = kDefaultFadeSpeed;
    float DefaultTimeScale = 1.0f;
    // One hundredth rather than 0, so routines waiting in game time still creep forward.
    float PauseTimeScale = 0.01f;
    bool LockLevels = true;
    int32_t PlayableLevels = 10;
    bool LockPlayers = true;
    int32_t TotalPlayers = 3;
    std::vector<AdPlacements> AdPlacement;
    std::string ProjectName;
    std::string GitURL;
    std::string BuildPath;
    Stage ProjectStage = Stage::TESTING;
    BuildLocations BuildLocation = BuildLocations::REMOTE;
    BuildTypes BuildType = BuildTypes::AppBundle;

    // ---- the loaded asset ----
    static VrennSettings& Instance();

    // ---- getters ----
    static int32_t GetProjectID();
    static std::string GetSignature();
    static Shared::Platforms GetPlatform();
    static Stage GetProjectStage();
    static bool IsAdvertisementsEnabled();
    static bool IsCrossPromoEnabled();
    static bool EnableFadeTransition();
    static float GetFadeSpeed();
    static float GetDefaultTimeScale();
    static float GetPauseTimeScale();
    static int32_t GetPlayableLevels();
    static bool GetLockLevels();
    static int32_t GetTotalPlayers();
    static bool GetLockPlayers();

    // The project record of the current platform.
    static ProjectInfo GetProjectInfo();
    static Shared::Brands GetBrand();
    // The logo of the current label: the picture (texture) resource
    // "ZelvoInteractive/BrandLogo/" + the label's name; nothing when there is none, or when
    // that resource is no picture.
    static std::shared_ptr<Engine::Texture> GetBrandLogo();

    // Links of the current platform; with UDP the rating link is the text "UPD RateUs" and
    // the others are absent.
    static std::optional<std::string> GetRateUsURL();
    static std::optional<std::string> GetMoreGamesURL();
    static std::optional<std::string> GetFacebookURL();
    static std::optional<std::string> GetInstagramURL();
    static std::optional<std::string> GetYoutubeURL();

    // The first placement with that name (later duplicates are never seen), or nothing.
    static std::optional<AdPlacements> GetPlacementByName(Shared::PlacementNames placementName);

    // ---- server overrides ----
    static void OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                        bool enableCrosspromo, bool enableLogs,
                                        Settings::CampaignType campaignType,
                                        Settings::CampaignType campaignOverride);
    static void OverridePlacements(std::vector<AdPlacements> placements);
    static void SetTotalPlayers(int32_t PlayersCount);

    // Copies the values the libraries need into the shared static project data, and passes
    // the platform, the logging switch and the label on to the mediation settings.
    static void OverrideSharedData();

    // Where OverrideSharedData passes values on to the mediation settings. Those sit in the
    // monetisation layer above this one, so the mediation library registers them here when it
    // is part of the program, rather than being called by name; without a registration the
    // values go nowhere. The functions are process-wide, like the library's static getters.
    struct MediationSettingsTarget {
        void (*SetPlatform)(Shared::Platforms platform) = nullptr;
        void (*SetLogs)(bool logs) = nullptr;
        void (*SetBrand)(Shared::Brands brand) = nullptr;
    };
    static void RegisterMediationSettings(MediationSettingsTarget target);

    template <class V>
    void VisitFields(V& v);

  private:
    static std::shared_ptr<VrennSettings> Load();
};

template <class V>
void VrennSettings::VisitFields(V& v) {
    v("UserSignature", UserSignature);
    v("ProjectID", ProjectID);
    v("Platform", Platform);
    v("ProjectOrientation", ProjectOrientation);
    v("ProjectData_Google", ProjectData_Google);
    v("ProjectData_Apple", ProjectData_Apple);
    v("ProjectData_Amazon", ProjectData_Amazon);
    v("ProjectData_UDP", ProjectData_UDP);
    v("AppleID", AppleID);
    v("Icon", Icon);
    v("EnableAdvertisements", EnableAdvertisements);
    v("EnableTestAds", EnableTestAds);
    v("EnableCrossPromo", EnableCrossPromo);
    v("CampaignType", CampaignType);
    v("ReceiveUniversalAds", ReceiveUniversalAds);
    v("EnableLogs", EnableLogs);
    v("RateUs_Google", RateUs_Google);
    v("RateUs_Amazon", RateUs_Amazon);
    v("RateUs_Apple", RateUs_Apple);
    v("MoreGames_Google", MoreGames_Google);
    v("MoreGames_Amazon", MoreGames_Amazon);
    v("MoreGames_Apple", MoreGames_Apple);
    v("SocialMedia_Google", SocialMedia_Google);
    v("SocialMedia_Apple", SocialMedia_Apple);
    v("SocialMedia_Amazon", SocialMedia_Amazon);
    v("PromoText_1", PromoText_1);
    v("PromoText_2", PromoText_2);
    v("PromoText_3", PromoText_3);
    v("InterstitialAds", InterstitialAds);
    v("InterstitialVideoAds", InterstitialVideoAds);
    v("VideoAds", VideoAds);
    v("FadeTransition", FadeTransition);
    v("FadeSpeed", FadeSpeed);
    v("DefaultTimeScale", DefaultTimeScale);
    v("PauseTimeScale", PauseTimeScale);
    v("LockLevels", LockLevels);
    v("PlayableLevels", PlayableLevels);
    v("LockPlayers", LockPlayers);
    v("TotalPlayers", TotalPlayers);
    v("AdPlacement", AdPlacement);
    v("ProjectName", ProjectName);
    v("GitURL", GitURL);
    v("BuildPath", BuildPath);
    v("ProjectStage", ProjectStage);
    v("BuildLocation", BuildLocation);
    v("BuildType", BuildType);
}

}  // namespace ZelvoInteractive::Ostrel::Settings
