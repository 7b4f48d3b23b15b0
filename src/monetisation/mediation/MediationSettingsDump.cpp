/*
 * Turns the live state of the ad library into JSON for an automation command, as three independent
 * snapshots: settings, ads and analytics. Each starts with a guard and answers null while its
 * source does not exist yet, so a dump taken early in start-up still gives a result. The ads
 * snapshot starts from the core and leaves two questions to helpers: which full-screen ad is up,
 * and what the AdMob adapter holds. The ordered JSON type keeps the members in the order written
 * here.
 */
#include "src/monetisation/mediation/MediationSettingsDump.h"

#include <utility>

#include "platform/analytics/GameAnalyticsClient.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Kesh_AdMob.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/EnumNames.h"
#include "src/shared/RuntimeScoped.h"

namespace ZelvoInteractive::Plexa {

nlohmann::ordered_json DumpMediationSettings() {
    // The slot is looked at before Instance() is called, so a dump taken too early answers null
    // and leaves the settings unloaded.
    if (!Shared::RuntimeScoped<KeshSettings>::Slot()) return nullptr;
    const KeshSettings& s = KeshSettings::Instance();
    const auto position = s.BannerPosition;
    // Braced pairs that each begin with a string become a JSON object. A banner position other
    // than the two named ones is written as its number in text, so a value of 7 would read "7".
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

namespace {

// The kind of the full-screen ad on screen, network placeholder or house view; null when none.
nlohmann::ordered_json ShownKind(const Plexa& core) {
    using Platform::IronSource::ShownAd;
    // The network's agent is asked first; None goes on to the app-open ad and then the house
    // views. If two were up at once, the earlier in this order would be reported.
    switch (Platform::IronSource::IronSourceAgent::Agent().Shown()) {
        case ShownAd::Interstitial:
            return "Interstitial";
        case ShownAd::RewardedVideo:
            return "RewardedVideo";
        case ShownAd::None:
            break;
    }
    if (const Kesh_AdMob* admob = core.AdMob();
        admob && admob->appOpenAd && admob->appOpenAd->IsOnScreen())
        return "AppOpen";
    if (core.IsCrossPromoAdShown(Shared::AdTypes::INTERSTITIALVIDEO))
        return "HouseInterstitialVideo";
    if (core.IsCrossPromoAdShown(Shared::AdTypes::INTERSTITIAL)) return "HouseInterstitial";
    return nullptr;
}

// The full-screen ad on screen and the placement it was asked for; rewarded videos have none.
nlohmann::ordered_json Shown(const Plexa& core) {
    nlohmann::ordered_json kind = ShownKind(core);
    if (kind.is_null()) return nullptr;
    const auto placement = core.InterstitialPlacement();
    // Must be worked out before the return, which moves kind away. The noted placement belongs to
    // interstitials: after one was asked for, a rewarded video on screen would otherwise be
    // reported with that interstitial's placement.
    const bool placed = kind != "RewardedVideo" && kind != "AppOpen" && placement;
    return {
        {"kind", std::move(kind)},
        {"placement", placed ? nlohmann::ordered_json(Shared::NameOf(*placement))
                             : nlohmann::ordered_json(nullptr)},
    };
}

// The AdMob adapter's rectangle and app-open ad: whether each has loaded and is on screen.
nlohmann::ordered_json AdMobState(const Kesh_AdMob* admob, bool rectangle) {
    if (!admob) return nullptr;
    if (rectangle) {
        const auto& view = admob->mrecBannerView;
        return {{"loaded", view && view->IsLoaded()}, {"visible", view && view->IsVisible()}};
    }
    // Holding an ad object counts as loaded here, whereas the rectangle's view is asked itself,
    // because having the view is not enough.
    const auto& ad = admob->appOpenAd;
    return {{"loaded", ad != nullptr}, {"shown", ad && ad->IsOnScreen()}};
}

}  // namespace

nlohmann::ordered_json DumpAdsState() {
    const Plexa* core = Plexa::Instance();
    if (!core) return nullptr;
    const Kesh_PrivacyConsent* privacy = core->Privacy();
    // StoredConsent answers 0 when nothing is stored, so HasStoredConsent is asked first and the
    // dump shows null instead of a 0 that looks like a value.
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
        {"shown", Shown(*core)},
        {"mrec", AdMobState(core->AdMob(), true)},
        {"appOpen", AdMobState(core->AdMob(), false)},
    };
}

namespace {

// An event with the members of its kind only.
nlohmann::ordered_json EventState(const Platform::GameAnalytics::AnalyticsEvent& event) {
    if (event.category == "progression")
        return {{"category", event.category},
                {"status", event.status},
                {"progression", event.progression}};
    // An absent revenue is written as 0, so the dump cannot tell it from a real zero.
    if (event.category == "impression")
        return {{"category", event.category}, {"sdkName", event.sdkName},
                {"adUnit", event.adUnit},     {"adNetwork", event.adNetwork},
                {"country", event.country},   {"revenue", event.revenue.value_or(0)}};
    // Any category other than the two above ends here and is written with the ad members.
    return {{"category", event.category},
            {"action", event.action},
            {"adType", event.adType},
            {"sdkName", event.sdkName},
            {"placement", event.placement}};
}

}  // namespace

nlohmann::ordered_json DumpAnalyticsState() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (!runtime) return nullptr;
    const auto& client = runtime->Service<Platform::GameAnalytics::GameAnalyticsClient>();
    if (!client.IsInitialized()) return nullptr;
    const auto& queued = client.Queued();
    nlohmann::ordered_json last = nlohmann::ordered_json::array();
    // The size is compared before subtracting because it is unsigned: with 3 events, 3 - 5 would
    // wrap to a huge index. With 8 queued, first is 3 and events 3 to 7 are written; with 3
    // queued, it is 0 and all are written.
    const size_t first = queued.size() > 5 ? queued.size() - 5 : 0;
    for (size_t i = first; i < queued.size(); ++i)
        last.push_back(EventState(queued[i]));
    return {{"queued", queued.size()}, {"last", std::move(last)}};
}

}  // namespace ZelvoInteractive::Plexa
