// The part of KeshSettings that takes in the product server's identifiers and banner rows.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "platform/analytics/GameAnalyticsSettings.h"
#include "src/monetisation/mediation/KeshSettings.h"

namespace ZelvoInteractive::Plexa {

using Shared::Platforms;

namespace {

// Strips blanks from both ends and keeps those inside the text.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    // Empty text and text made of blanks only end here. Without this return `first` would be npos,
    // and substr would throw.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    // For " ab\n", `first` is 1 and `last` is 2, so the length is 2 - 1 + 1 = 2 and the result is
    // "ab".
    return std::string(text.substr(first, last - first + 1));
}

// Ties the row to overwrite to its platform value, so the caller can store the row and pass the
// platform to SetAdTimer after one look at the text. The pointer leads into the settings object.
struct BannerTarget {
    BannerData* row;
    Platforms platform;
};

// The banner row and platform a row's platform text selects; "UDP" selects none.
std::optional<BannerTarget> BannerRowFor(KeshSettings& s, const std::string& platform) {
    if (platform == "Google") return BannerTarget{&s.banner_Google, Platforms::Google};
    if (platform == "Apple") return BannerTarget{&s.banner_Apple, Platforms::Apple};
    if (platform == "Amazon") return BannerTarget{&s.banner_Amazon, Platforms::Amazon};
    return std::nullopt;
}

// UDP builds take the Amazon identifiers.
AdIds* IdentifiersFor(KeshSettings& s, const std::string& platform) {
    if (platform == "Google") return &s.Google_IDs;
    if (platform == "Apple") return &s.Apple_IDs;
    if (platform == "Amazon" || platform == "UDP") return &s.Amazon_IDs;
    return nullptr;
}

void CopyUnitIfGiven(const std::string& identifier, std::string& unit) {
    // Unit identifiers are copied as they came; only empty ones keep the authored unit.
    if (!identifier.empty()) unit = identifier;
}

void ApplyAdMob(const AdIds& ids, std::optional<KeshSettings::AdMobIDs>& record) {
    // A platform the server gives no application identifier keeps its authored record.
    if (ids.AdmobAppId.empty()) return;
    // A record that was null in the asset is created here; units the server leaves out are then
    // empty.
    if (!record) record.emplace();
    record->AppID = Trimmed(ids.AdmobAppId);
    AdMobAdUnits& units = record->AdUnits;
    CopyUnitIfGiven(ids.AdmobBannerid, units.BannerId);
    CopyUnitIfGiven(ids.AdmobInterstitialid, units.InterstitialId);
    CopyUnitIfGiven(ids.AdmobRewardedid, units.RewardedVideoId);
    CopyUnitIfGiven(ids.AdmobAppOpenid, units.AppOpenId);
    CopyUnitIfGiven(ids.AdmobNativeid, units.NativeId);
    CopyUnitIfGiven(ids.AdmobMrecid, units.MrecId);
}

// Unlike the AdMob record, these keys are built anew: one that the server leaves out becomes empty
// instead of keeping its authored value.
KeshSettings::GameAnalyticsIDs AnalyticsKeys(const AdIds& ids) {
    return {Trimmed(ids.GAGameKey), Trimmed(ids.GASecretKey)};
}

// The analytics client reports under an Android entry (0) and an iOS entry (1), both tagged
// with the app's build number.
void ConfigureAnalytics(const KeshSettings& s) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return;
    using Platform::GameAnalytics::AnalyticsPlatform;
    auto& analytics = runtime->Service<Platform::GameAnalytics::GameAnalyticsSettings>();
    // Clearing first lets this run again for a later reply without piling up entries. The order of
    // the two additions matters too, because the keys below are assigned by index.
    analytics.RemoveAllPlatforms();
    analytics.AddPlatform(AnalyticsPlatform::Android);
    analytics.AddPlatform(AnalyticsPlatform::iOS);
    analytics.SetUsesBuildNumber(true);
    // The Android entry takes the Google keys; the Amazon keys are not passed on here.
    analytics.UpdateGameKey(0, s.GameAnalyticsIDs_Google.GameKey);
    analytics.UpdateSecretKey(0, s.GameAnalyticsIDs_Google.SecretKey);
    analytics.UpdateGameKey(1, s.GameAnalyticsIDs_Apple.GameKey);
    analytics.UpdateSecretKey(1, s.GameAnalyticsIDs_Apple.SecretKey);
}

}  // namespace

void KeshSettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                              const std::vector<AdIdData>& adIdData) {
    KeshSettings& s = Instance();
    // All three rows are reset first, so a platform absent from the reply ends with zeros and not
    // with the values of an earlier one.
    s.banner_Google = BannerData();
    s.banner_Apple = BannerData();
    s.banner_Amazon = BannerData();
    for (const BannerData& row : bannerData) {
        const std::optional<BannerTarget> target = BannerRowFor(s, row.Platform);
        if (!target) continue;
        *target->row = row;
        // Any recognised row turns pacing on, but only this build's row sets the interval. In a
        // Google build, rows of 30 for Google and 45 for Apple give 30.
        SetAdTimer(row.AdTimer, target->platform);
    }

    // Cleared for the same reason as the banner rows. An identifier that stays empty then clears a
    // mediation or analytics key, but leaves the AdMob value it would have replaced.
    s.Google_IDs = AdIds();
    s.Amazon_IDs = AdIds();
    s.Apple_IDs = AdIds();
    for (const AdIdData& row : adIdData) {
        AdIds* ids = IdentifiersFor(s, row.Platform);
        if (!ids) continue;
        // Later rows for the same field overwrite earlier ones; unknown names are skipped.
        if (std::string* field = ids->FieldNamed(row.Network)) *field = row.AdKey;
    }
    // Comes last because it derives its values from the rows and identifiers stored above.
    SetMediationIDs();
}

void KeshSettings::SetAdTimer(float timer, Platforms platform) {
    KeshSettings& s = Instance();
    s.EnableTimer = true;
    if (platform == s.Platform) s.TimerValue = timer;
}

// Takes no arguments: it works from the identifiers and banner rows already held in the settings,
// so these have to be filled before the call.
void KeshSettings::SetMediationIDs() {
    KeshSettings& s = Instance();
    s.MEDKEY_Google = Trimmed(s.Google_IDs.ISKey);
    s.MEDKEY_Amazon = Trimmed(s.Amazon_IDs.ISKey);
    s.MEDKEY_Apple = Trimmed(s.Apple_IDs.ISKey);

    // Each platform is handled on its own, so one can take the server's AdMob identifiers while
    // another keeps its authored record.
    ApplyAdMob(s.Google_IDs, s.AdmobIDs_Google);
    ApplyAdMob(s.Amazon_IDs, s.AdmobIDs_Amazon);
    ApplyAdMob(s.Apple_IDs, s.AdmobIDs_Apple);

    s.GameAnalyticsIDs_Google = AnalyticsKeys(s.Google_IDs);
    s.GameAnalyticsIDs_Amazon = AnalyticsKeys(s.Amazon_IDs);
    s.GameAnalyticsIDs_Apple = AnalyticsKeys(s.Apple_IDs);
    // Follows the assignments above because it hands those analytics keys to the client.
    ConfigureAnalytics(s);

    SetBannerValues();
}

// Copies this build's banner row into the two fields the banner getters read. The platform is
// looked up at the time of the call, so a later platform change needs another call.
void KeshSettings::SetBannerValues() {
    KeshSettings& s = Instance();
    const BannerData* row = nullptr;
    switch (s.Platform) {
        case Platforms::Google:
            row = &s.banner_Google;
            break;
        case Platforms::Apple:
            row = &s.banner_Apple;
            break;
        case Platforms::Amazon:
            row = &s.banner_Amazon;
            break;
        case Platforms::UDP:
            break;
    }
    if (!row) return;  // UDP builds keep the authored banner values
    // The number becomes the enumerator of the same value, so 2 gives RECTANGLE. A row that was
    // reset gives 0, for which GetBannerSize answers SMART.
    s.BannerSize = static_cast<BannerSizes>(row->BannerSize);
    s.BannerPosition = static_cast<IronSourceBannerPosition>(row->BannerPosition);
}

}  // namespace ZelvoInteractive::Plexa
