/*
 * Loads the settings asset on first use and answers the static getters from that one object per
 * runtime. Instance() fills the runtime's slot through Load(), which returns default settings
 * rather than null when the resource cannot be used. The per-platform look-ups choose among the
 * store-specific fields by the asset's Platform. The override functions write into the same
 * object, so getters see a change at once, while SharedUtils and the registered mediation
 * functions receive it only when OverrideSharedData() runs.
 */
#include "src/shared/VrennSettings.h"

#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "src/shared/RuntimeScoped.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Ostrel::Settings {

using Shared::Platforms;
using Shared::SharedUtils;

namespace {

// A function-local object, so registrations made while the program starts find it built.
VrennSettings::MediationSettingsTarget& MediationSettings() {
    static VrennSettings::MediationSettingsTarget target;
    return target;
}

}  // namespace

// ---- loading --------------------------------------------------------------------------------

VrennSettings& VrennSettings::Instance() {
    // The slot is held by reference, so the assignment below stores the object for later calls. A
    // call made without a runtime fills a separate slot, and the first call under a runtime loads
    // again.
    std::shared_ptr<VrennSettings>& slot = Shared::RuntimeScoped<VrennSettings>::Slot();
    if (!slot) slot = Load();
    return *slot;
}

std::shared_ptr<VrennSettings> VrennSettings::Load() {
    auto settings = std::make_shared<VrennSettings>();
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // The null test must come first, since the resource look-up goes through the runtime. Either
    // failure gives defaults, which Instance() keeps, so the warning is not repeated on each
    // getter call.
    if (!runtime || !runtime->Resources().Has(kResourcePath)) {
        Engine::Log::Warning(std::string("The project settings resource \"") + kResourcePath +
                             "\" is missing; the default settings are used");
        return settings;
    }
    auto text = runtime->Resources().Load<Engine::TextResource>(kResourcePath);
    if (!text) return settings;  // Load has said why
    std::string error;
    if (!Engine::ReadJson(text->text, *settings, &error)) {
        Engine::Log::Error(std::string("The project settings resource \"") + kResourcePath +
                           "\" is not a JSON object (" + error +
                           "); the default settings are used");
        // A new object is returned instead of the one passed to ReadJson, so no field that a
        // failed read may have set gets mixed with the defaults.
        return std::make_shared<VrennSettings>();
    }
    return settings;
}

// ---- plain getters --------------------------------------------------------------------------

int32_t VrennSettings::GetProjectID() {
    // Like the getters below, this goes through Instance(), so whichever getter runs first
    // triggers the load.
    return Instance().ProjectID;
}
std::string VrennSettings::GetSignature() {
    return Instance().UserSignature;
}
Platforms VrennSettings::GetPlatform() {
    return Instance().Platform;
}
Stage VrennSettings::GetProjectStage() {
    return Instance().ProjectStage;
}
bool VrennSettings::IsAdvertisementsEnabled() {
    return Instance().EnableAdvertisements;
}
bool VrennSettings::IsCrossPromoEnabled() {
    return Instance().EnableCrossPromo;
}
bool VrennSettings::EnableFadeTransition() {
    return Instance().FadeTransition;
}
float VrennSettings::GetFadeSpeed() {
    // The authored value is returned as it stands, zero or negative included; the fall back to
    // kDefaultFadeSpeed is left to the fade system.
    return Instance().FadeSpeed;
}
float VrennSettings::GetDefaultTimeScale() {
    return Instance().DefaultTimeScale;
}
float VrennSettings::GetPauseTimeScale() {
    return Instance().PauseTimeScale;
}
int32_t VrennSettings::GetPlayableLevels() {
    return Instance().PlayableLevels;
}
bool VrennSettings::GetLockLevels() {
    return Instance().LockLevels;
}
int32_t VrennSettings::GetTotalPlayers() {
    return Instance().TotalPlayers;
}
bool VrennSettings::GetLockPlayers() {
    return Instance().LockPlayers;
}

// ---- per-platform look-ups ------------------------------------------------------------------

ProjectInfo VrennSettings::GetProjectInfo() {
    // The record is returned by value, so a caller's copy does not follow later changes to the
    // settings.
    const VrennSettings& settings = Instance();
    switch (settings.Platform) {
        case Platforms::Apple:
            return settings.ProjectData_Apple;
        case Platforms::Amazon:
            return settings.ProjectData_Amazon;
        case Platforms::UDP:
            return settings.ProjectData_UDP;
        case Platforms::Google:
            break;
    }
    // An undeclared platform number in the asset falls back to the first store.
    return settings.ProjectData_Google;
}

Shared::Brands VrennSettings::GetBrand() {
    // The label belongs to the platform's record, so two platforms of one project can carry
    // different labels.
    return GetProjectInfo().Brand;
}

std::shared_ptr<Engine::Texture> VrennSettings::GetBrandLogo() {
    const std::string path = "ZelvoInteractive/BrandLogo/" + Shared::NameOf(GetBrand());
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // A label without a logo is normal and logged by nobody; a logo of another kind is an
    // authoring fault, which the typed load reports.
    if (!runtime || !runtime->Resources().Has(path)) return nullptr;
    return runtime->Resources().Load<Engine::Texture>(path);
}

namespace {

// Links exist for the three stores; UDP builds (and undeclared numbers) have none.
bool HasLinks(Platforms platform) {
    // The stores are listed one by one, so a number outside the enum, such as 9, has no links,
    // although GetProjectInfo() gives it the Google record.
    return platform == Platforms::Google || platform == Platforms::Apple ||
           platform == Platforms::Amazon;
}

// Any platform other than Apple and Amazon gets the google argument, so callers check HasLinks()
// first. The result refers to one of the arguments, so these must outlive it; the callers pass
// fields of the loaded settings. Mind the order: google, apple, amazon.
template <class T>
const T& ByStore(Platforms platform, const T& google, const T& apple, const T& amazon) {
    return platform == Platforms::Apple ? apple : platform == Platforms::Amazon ? amazon : google;
}

const SocialMediaLinks& SocialLinks(const VrennSettings& s) {
    return ByStore(s.Platform, s.SocialMedia_Google, s.SocialMedia_Apple, s.SocialMedia_Amazon);
}

}  // namespace

std::optional<std::string> VrennSettings::GetRateUsURL() {
    const VrennSettings& s = Instance();
    // UDP must be handled before HasLinks(), which is false for it and would turn the text into
    // nothing.
    if (s.Platform == Platforms::UDP) return "UPD RateUs";
    if (!HasLinks(s.Platform)) return std::nullopt;
    return ByStore(s.Platform, s.RateUs_Google, s.RateUs_Apple, s.RateUs_Amazon);
}

std::optional<std::string> VrennSettings::GetMoreGamesURL() {
    const VrennSettings& s = Instance();
    if (!HasLinks(s.Platform)) return std::nullopt;
    // A link the asset does not set comes back as the text "Not Fetched", not as nothing, so a
    // present value is not proof of a usable link.
    return ByStore(s.Platform, s.MoreGames_Google, s.MoreGames_Apple, s.MoreGames_Amazon);
}

std::optional<std::string> VrennSettings::GetFacebookURL() {
    const VrennSettings& s = Instance();
    if (!HasLinks(s.Platform)) return std::nullopt;
    // Nothing means the platform has no links at all; a store whose page was left unset gives an
    // empty text. The Instagram and Youtube getters work the same way.
    return SocialLinks(s).Facebook;
}

std::optional<std::string> VrennSettings::GetInstagramURL() {
    const VrennSettings& s = Instance();
    if (!HasLinks(s.Platform)) return std::nullopt;
    return SocialLinks(s).Instagram;
}

std::optional<std::string> VrennSettings::GetYoutubeURL() {
    const VrennSettings& s = Instance();
    if (!HasLinks(s.Platform)) return std::nullopt;
    return SocialLinks(s).Youtube;
}

std::optional<AdPlacements> VrennSettings::GetPlacementByName(
    Shared::PlacementNames placementName) {
    // The list is searched in order and the match is copied out, so the result stays valid when
    // OverridePlacements() later replaces the list.
    for (const AdPlacements& placement : Instance().AdPlacement) {
        if (placement.PlacementName == placementName) return placement;
    }
    return std::nullopt;
}

// ---- overrides ------------------------------------------------------------------------------

void VrennSettings::OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                            bool enableCrosspromo, bool enableLogs,
                                            Settings::CampaignType campaignType,
                                            Settings::CampaignType campaignOverride) {
    // Only the loaded settings change here. The test-ads and logging switches reach SharedUtils,
    // and logging the mediation settings, at the next OverrideSharedData() call.
    VrennSettings& settings = Instance();
    settings.EnableTestAds = enableTestAds;
    settings.EnableAdvertisements = enableAdvertismenets;
    settings.EnableCrossPromo = enableCrosspromo;
    settings.EnableLogs = enableLogs;
    settings.CampaignType = campaignType;
    // The last argument lands in ReceiveUniversalAds, a campaign type despite its name, not a
    // switch.
    settings.ReceiveUniversalAds = campaignOverride;
}

void VrennSettings::OverridePlacements(std::vector<AdPlacements> placements) {
    // The whole list is replaced, not merged: an empty list leaves GetPlacementByName() with
    // nothing to find.
    Instance().AdPlacement = std::move(placements);
}

void VrennSettings::SetTotalPlayers(int32_t PlayersCount) {
    Instance().TotalPlayers = PlayersCount;
}

void VrennSettings::OverrideSharedData() {
    const VrennSettings& settings = Instance();
    // Label and category come from the current platform's record; the other values come from the
    // settings themselves.
    const ProjectInfo info = GetProjectInfo();
    SharedUtils::ProjectID = settings.ProjectID;
    SharedUtils::Signature = settings.UserSignature;
    SharedUtils::EnableLogs = settings.EnableLogs;
    SharedUtils::TestAds = settings.EnableTestAds;
    SharedUtils::Brand = info.Brand;
    SharedUtils::GameOrientation = settings.ProjectOrientation;
    // The libraries know no UDP store: UDP builds talk to them as Google builds.
    SharedUtils::Platform =
        settings.Platform == Platforms::UDP ? Platforms::Google : settings.Platform;
    SharedUtils::Category = info.Category;
    // The mediation settings know UDP builds apart: they take the platform unchanged.
    const MediationSettingsTarget& mediation = MediationSettings();
    // Each function is tested separately, so a target may leave some of them null. Values are
    // passed only during this call: a target registered afterwards gets them at the next one.
    if (mediation.SetPlatform) mediation.SetPlatform(settings.Platform);
    if (mediation.SetLogs) mediation.SetLogs(settings.EnableLogs);
    if (mediation.SetBrand) mediation.SetBrand(info.Brand);
}

void VrennSettings::RegisterMediationSettings(MediationSettingsTarget target) {
    // The new target replaces the old one whole: registering one with only SetLogs also drops an
    // earlier SetPlatform and SetBrand.
    MediationSettings() = target;
}

}  // namespace ZelvoInteractive::Ostrel::Settings
