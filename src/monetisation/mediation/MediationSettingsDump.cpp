#include "src/monetisation/mediation/MediationSettingsDump.h"

#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/EnumNames.h"
#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Plexa {

nlohmann::ordered_json DumpMediationSettings() {
    if (!Shared::RuntimeScoped<KeshSettings>::Slot()) return nullptr;
    const KeshSettings& s = KeshSettings::Instance();
    const auto position = s.BannerPosition;
    return {
        {"platform", Shared::NameOf(s.Platform)},
        {"brand", Shared::NameOf(s.Brand)},
        {"mediationKey", KeshSettings::GetMediationKey()},
        {"admobAppId", KeshSettings::GetAdmobAppID()},
        {"gameAnalyticsGameKeys",
         {{"Google", s.GameAnalyticsIDs_Google.GameKey},
          {"Apple", s.GameAnalyticsIDs_Apple.GameKey}}},
        {"timerEnabled", s.EnableTimer},
        {"timerValue", s.TimerValue},
        {"adDelay", s.AdDelay},
        {"bannerSize", Shared::NameOf(s.BannerSize)},
        {"bannerPosition", position == KeshSettings::IronSourceBannerPosition::TOP ? "TOP"
                           : position == KeshSettings::IronSourceBannerPosition::BOTTOM
                               ? "BOTTOM"
                               : std::to_string(static_cast<int>(position))},
        {"testMode", s.TestMode},
        {"logs", s.Logs},
    };
}

nlohmann::ordered_json DumpAdsState() {
    const Plexa* core = Plexa::Instance();
    if (!core) return nullptr;
    const Kesh_PrivacyConsent* privacy = core->Privacy();
    return {
        {"isStarted", core->IsStarted()},
        {"isInitialized", core->IsInitializedFlag()},
        {"canShowAd", core->CanShowAdFlag()},
        {"ConsentGiven", core->ConsentGiven},
        {"ImpressionCount", core->ImpressionCount},
        {"pacingSecondsLeft", core->PacingSecondsLeft()},
        {"storedConsent", Kesh_PrivacyConsent::HasStoredConsent()
                              ? nlohmann::ordered_json(Kesh_PrivacyConsent::StoredConsent())
                              : nlohmann::ordered_json(nullptr)},
        {"consentDialogueShown", privacy && privacy->IsDialogueShown()},
    };
}

}  // namespace ZelvoInteractive::Plexa
