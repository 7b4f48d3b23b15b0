/*
 * Turns level progress, house-ad activity and ad revenue into calls on the runtime's
 * GameAnalyticsClient, with a log line beside them. The progress methods call the client directly
 * and differ in status, parts and log text. The two cross-promo methods meet in CrossPromoAdEvent,
 * which translates the ad type first and leaves the client out when there is no matching kind.
 * Revenue comes the other way: StartILRD subscribes once, and the ad network then drives
 * ImpressionEvent. The subscription's id is the only state kept here.
 */
#include "src/monetisation/mediation/Kesh_GameAnalytics.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/Runtime.h"
#include "platform/analytics/GameAnalyticsClient.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "src/shared/EnumNames.h"
#include "src/shared/Platforms.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Plexa {

using Platform::GameAnalytics::GAAdAction;
using Platform::GameAnalytics::GAAdType;
using Platform::GameAnalytics::GameAnalyticsClient;
using Platform::GameAnalytics::GAProgressionStatus;
using Shared::AdTypes;
using Shared::SharedUtils;

namespace {

// The product server's collector of analytics events.
constexpr const char* kCollectorPath = "analytics/collect.php";

// The analytics service's kind for a house ad; rewarded house ads are not reported.
std::optional<GAAdType> AnalyticsAdType(AdTypes adType) {
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added ad type. Until it gets a case, such a value falls out of the switch and counts as not
    // reported, as REWARDED does.
    switch (adType) {
        case AdTypes::ICON:
        case AdTypes::BANNER:
            return GAAdType::Banner;
        case AdTypes::INTERSTITIAL:
        case AdTypes::INTERSTITIALVIDEO:
            return GAAdType::Interstitial;
        case AdTypes::NATIVE:
        case AdTypes::NATIVEVIDEO:
            return GAAdType::OfferWall;
        case AdTypes::VIDEO:
            return GAAdType::Video;
        case AdTypes::REWARDED:
            break;
    }
    return std::nullopt;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters: std::tolower has undefined behaviour for a negative value
    // other than EOF, and a plain char above 127 can be negative.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 0.002 as "0.002", 2.0 as "2": the shortest text that reads back as the same number.
std::string Decimal(double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so 32 always suffice and the error code needs no check. to_chars writes no terminating zero,
    // which is why the string is built from the end pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

}  // namespace

void Kesh_GameAnalytics::InitializeAnalytics() {
    SharedUtils::ShowMessage_Kesh("Setting up GameAnalytics !");
    GameAnalyticsClient& client = GetRuntime().Service<GameAnalyticsClient>();
    // The collector address goes in first, so that it is already set when Initialize runs.
    client.SetCollector(Shared::ServerAddresses::Current().ProductServerUrl(kCollectorPath));
    client.Initialize();
}

void Kesh_GameAnalytics::SceneLoadEvent(std::string_view LevelName) {
    GetRuntime().Service<GameAnalyticsClient>().NewProgressionEvent(GAProgressionStatus::Start,
                                                                    {std::string(LevelName)});
    SharedUtils::ShowMessage_Kesh("GameAnalytics: Scene Started -> Scene Name : " +
                                  std::string(LevelName));
}

// Sends the same Start status as the one-argument overload, but with the index as a second
// progression part, so the level stays separate from the scene name instead of being joined to it.
void Kesh_GameAnalytics::SceneLoadEvent(std::string_view LevelName, std::string_view LevelIndex) {
    GetRuntime().Service<GameAnalyticsClient>().NewProgressionEvent(
        GAProgressionStatus::Start, {std::string(LevelName), std::string(LevelIndex)});
    SharedUtils::ShowMessage_Kesh("GameAnalytics: Scene Started -> Scene Name : " +
                                  std::string(LevelName) + " | Level : " + std::string(LevelIndex));
}

// For the client this equals a one-argument SceneLoadEvent with the same text: status Start and a
// single part. Only the log line tells the two apart.
void Kesh_GameAnalytics::LevelStartEvent(std::string_view level) {
    GetRuntime().Service<GameAnalyticsClient>().NewProgressionEvent(GAProgressionStatus::Start,
                                                                    {std::string(level)});
    SharedUtils::ShowMessage_Kesh("GameAnalytics: Level Start -> Level : " + std::string(level));
}

void Kesh_GameAnalytics::LevelWinEvent(std::string_view level) {
    GetRuntime().Service<GameAnalyticsClient>().NewProgressionEvent(GAProgressionStatus::Complete,
                                                                    {std::string(level)});
    SharedUtils::ShowMessage_Kesh("GameAnalytics: Level Win -> Level : " + std::string(level));
}

void Kesh_GameAnalytics::LevelFailedEvent(std::string_view level) {
    GetRuntime().Service<GameAnalyticsClient>().NewProgressionEvent(GAProgressionStatus::Fail,
                                                                    {std::string(level)});
    SharedUtils::ShowMessage_Kesh("GameAnalytics: Level Fail -> Level : " + std::string(level));
}

void Kesh_GameAnalytics::CrossPromoAdDisplayed(AdTypes adType, std::string_view ApplicationName) {
    CrossPromoAdEvent(adType, ApplicationName, false);
}

void Kesh_GameAnalytics::CrossPromoAdClicked(AdTypes adType, std::string_view ApplicationName) {
    CrossPromoAdEvent(adType, ApplicationName, true);
}

void Kesh_GameAnalytics::CrossPromoAdEvent(AdTypes adType, std::string_view ApplicationName,
                                           bool clicked) {
    const std::string typeName = Shared::NameOf(adType);
    // A type without an analytics kind skips only the client call; the log line below is still
    // written, so a REWARDED display shows up in the log but not in the analytics.
    if (const std::optional<GAAdType> type = AnalyticsAdType(adType)) {
        // Several house-ad types share one analytics kind, so the lowered type name is added to
        // the "zelvoad" prefix to keep them apart. If NameOf gives "ICON", a click is sent as
        // Clicked, Banner, "zelvoadicon" and the application's name.
        GetRuntime().Service<GameAnalyticsClient>().NewAdEvent(
            clicked ? GAAdAction::Clicked : GAAdAction::Show, *type, "zelvoad" + Lower(typeName),
            std::string(ApplicationName));
    }
    SharedUtils::ShowMessage_Kesh("GameAnalytics: ZelvoAds [" + typeName +
                                  "] : " + (clicked ? "Clicked" : "Displayed") +
                                  " -> Application Name : " + std::string(ApplicationName) +
                                  " Platform: " + Shared::NameOf(SharedUtils::Platform));
}

void Kesh_GameAnalytics::StartILRD() {
    using Platform::IronSource::IronSourceAgent;
    using Platform::IronSource::IronSourceImpressionData;
    auto& impressions = IronSourceAgent::Agent().ImpressionSuccess;
    // The id is 0 until the first subscription. Without this check a second call would add a
    // second handler, and each impression would be recorded and logged twice.
    if (impressions.Contains(ilrdHandler_)) return;
    // Owned by this component, so the network stops calling it once the component is gone.
    ilrdHandler_ = impressions.Add(
        *this, [this](const IronSourceImpressionData& impression) { ImpressionEvent(impression); });
}

void Kesh_GameAnalytics::ImpressionEvent(
    const Platform::IronSource::IronSourceImpressionData& impression) {
    // The values are matched to the record's fields by position, so their order must follow its
    // declaration; swapping two of the strings would still compile.
    GetRuntime().Service<GameAnalyticsClient>().NewImpressionEvent(
        {"ironsource", impression.adUnit, impression.adNetwork, impression.country,
         impression.revenue});
    // Appended piece by piece: GCC 12 warns falsely of "literal" + string in Release builds.
    std::string line = "GameAnalytics: Impression -> Ad Unit : ";
    line += impression.adUnit;
    line += " | Ad Network : ";
    line += impression.adNetwork;
    line += " | Country : ";
    line += impression.country;
    line += " | Revenue : ";
    // Impression revenue can be tiny, and std::to_string would cut it to six decimals: 0.0000004
    // would read "0.000000", while Decimal gives "4e-07".
    line += Decimal(impression.revenue);
    SharedUtils::ShowMessage_Kesh(line);
}

}  // namespace ZelvoInteractive::Plexa
