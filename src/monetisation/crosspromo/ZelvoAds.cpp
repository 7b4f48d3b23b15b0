// The house-ads service's start-up: the three exchanges with the product server, the
// inventory and the queue of start-up requests.
#include "src/monetisation/crosspromo/ZelvoAds.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "src/monetisation/crosspromo/HouseAdCache.h"
#include "src/monetisation/crosspromo/ZelvoReplies.h"
#include "src/monetisation/crosspromo/ZelvoURLs.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/shared/EnumNames.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::ZelvoAds {

using Plexa::KeshSettings;
using Shared::NameOf;
using Shared::SharedUtils;

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kBaseUrlsPath = "utilities/fetchBaseURLs.php";
constexpr const char* kProjectsPath = "zelvoads/scripts/fetchcpproject.php";
constexpr const char* kAdUrlsPath = "zelvoads/scripts/fetchcpadurl.php";
// The purpose of the runtime's random source that draws the orders' seeds.
constexpr const char* kRandomPurpose = "house ads";

// The view templates by kind, below the orientation's folder.
constexpr std::pair<Shared::AdTypes, const char*> kTemplates[] = {
    {Shared::AdTypes::ICON, "/IconAd"},
    {Shared::AdTypes::BANNER, "/BannerAd"},
    {Shared::AdTypes::INTERSTITIAL, "/InterstitialAd"},
    {Shared::AdTypes::INTERSTITIALVIDEO, "/InterstitialVideoAd"},
    {Shared::AdTypes::NATIVE, "/NativeAd"},
    {Shared::AdTypes::NATIVEVIDEO, "/NativeVideoAd"},
    {Shared::AdTypes::VIDEO, "/VideoAd"},
};

// Returns as soon as the request is made. The caller awaits it and must check Outcome() before
// reading the text; its shared pointer keeps the request alive across the wait.
std::shared_ptr<Engine::HttpRequest> PostToProductServer(Engine::Runtime& runtime, const char* path,
                                                         const Form& form) {
    return runtime.Service<Engine::HttpClient>().Post(
        Shared::ServerAddresses::Current().ProductServerUrl(path), form);
}

// A reply quoted in a log line: long bodies are cut.
std::string Quoted(std::string_view body) {
    // Counted in bytes: a body of 200 is quoted whole, one of 201 loses its last byte and gains
    // the dots.
    constexpr size_t kLongest = 200;
    std::string text(body.substr(0, kLongest));
    if (body.size() > kLongest) text += "...";
    return "\"" + text + "\"";
}

}  // namespace

ZelvoAds* ZelvoAds::Instance() {
    return instance_.Get();
}

void ZelvoAds::RegisterWithMediation() {
    // The service becomes a component of the core's own object, so the pointer handed back is not
    // the caller's to delete.
    CrossPromoService::RegisterFactory([](Engine::SceneObject& coreObject) -> CrossPromoService* {
        return coreObject.AddComponent<ZelvoAds>();
    });
}

void ZelvoAds::Wake() {
    // The first service to wake keeps the place; a second one does not replace it.
    if (!instance_) instance_ = this;
}

void ZelvoAds::OnDestroy() {
    GetRuntime().Scenes().onActiveSceneChanged.Remove(sceneChangedHandler_);
    sceneChangedHandler_ = 0;
    // Destroying a service that never held the place leaves the registered one reachable.
    if (instance_ == this) instance_.Reset();
}

void ZelvoAds::Initialize() {
    if (startInitialized) return;
    // Set before any work starts, so a second call during the exchanges, or after a failed one,
    // returns above. isInitialized is separate and turns true in TakeInventory, once all three
    // replies have been read.
    startInitialized = true;
    if (isInitialized) return;
    LoadTemplates();
    StartRoutine(FetchBaseURLS());
    // A change of scene cancels the showings that wait for a download (ZelvoAdsRemoving.cpp).
    sceneChangedHandler_ = GetRuntime().Scenes().onActiveSceneChanged.Add(
        *this,
        [this](const std::string&, const std::string& scene) { OnActiveSceneChanged(scene); });
}

void ZelvoAds::LoadTemplates() {
    // The orientation is read once, here, so the templates stay those of the orientation at
    // start-up. A path is this folder, ending in the orientation's name, followed by a table entry
    // such as "/IconAd".
    const std::string folder =
        "ZelvoInteractive/Plexa/ZelvoAds/Prefabs/" + NameOf(SharedUtils::GameOrientation);
    Engine::ResourceRegistry& resources = GetRuntime().Resources();
    for (const auto& [adType, name] : kTemplates) {
        const std::string path = folder + name;
        // Without its template a kind cannot be shown; everything else goes on.
        if (!resources.Has(path)) {
            Engine::Log::Warning("House ads: the view template \"" + path + "\" is missing; " +
                                 NameOf(adType) + " ads cannot be shown");
            continue;
        }
        // The slot is the enum's numeric value, so each kind in the table must have a value below
        // the array's size of 9.
        templates_[static_cast<size_t>(adType)] = resources.Load<Engine::ObjectTemplate>(path);
    }
}

std::shared_ptr<Engine::ObjectTemplate> ZelvoAds::Template(AdTypes adType) const {
    const auto index = static_cast<size_t>(adType);
    // Null covers both a value outside the array and a kind whose template was missing at
    // start-up, so callers need a single check.
    return index < templates_.size() ? templates_[index] : nullptr;
}

// First of three routines, each awaiting the next. An early co_return in one of them therefore
// ends start-up there, and isInitialized stays false because TakeInventory is not reached.
Engine::Routine ZelvoAds::FetchBaseURLS() {
    auto request =
        PostToProductServer(GetRuntime(), kBaseUrlsPath,
                            {{"Signature", SharedUtils::Signature}, {"UrlType", "ZelvoAds"}});
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        SharedUtils::ShowError_Kesh("Failed to fetch URL: " + request->ErrorText());
        co_return;
    }
    // An error page or sentence with a success status is no address either.
    const BaseAddressReply reply = ReadBaseAddressReply(request->Text());
    if (!reply.valid) {
        SharedUtils::ShowError_Kesh("Failed to fetch URL: the reply " + Quoted(request->Text()) +
                                    " is not an http(s) address");
        co_return;
    }
    // Stored before the next exchange begins, so the base is in place when the end of the chain
    // starts requesting files.
    ZelvoURLs::AD_BASE() = reply.address + ZelvoURLs::kAdFolder;
    co_await FetchProjectsMeta();
}

Engine::Routine ZelvoAds::FetchProjectsMeta() {
    // -1 marks a project without an id; stopping here avoids asking the server about a project it
    // cannot identify.
    if (SharedUtils::ProjectID == -1) {
        SharedUtils::ShowError_Kesh("Project Id Not Created. Sync Project First");
        co_return;
    }
    auto request = PostToProductServer(GetRuntime(), kProjectsPath,
                                       {{"ProjectId", std::to_string(SharedUtils::ProjectID)},
                                        {"Signature", SharedUtils::Signature},
                                        {"Platform", NameOf(SharedUtils::Platform)},
                                        {"Brand", NameOf(SharedUtils::Brand)},
                                        {"Category", NameOf(SharedUtils::Category)}});
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        SharedUtils::ShowError_Kesh(request->ErrorText());
        co_return;
    }
    // Not const, because its two vectors are moved into the next routine below.
    ProjectsReply reply = ReadProjectsReply(request->Text());
    switch (reply.outcome) {
        case ProjectsReplyOutcome::Projects:
            break;
        case ProjectsReplyOutcome::ErrorWord:
        case ProjectsReplyOutcome::NoPromoMessage:
            co_return;  // the server promotes nothing for this project: no house ads, quietly
        case ProjectsReplyOutcome::Unreadable:
            SharedUtils::ShowError_Kesh("The cross-promotion projects reply cannot be read: " +
                                        reply.problem);
            co_return;
    }
    // Must be copied before the move on the next line empties the reply's list. The member is what
    // the clean-up of the cache compares folders with, and what the state dump prints.
    projects = reply.projects;
    co_await ConfigureBaseAds(std::move(reply.projects), std::move(reply.promos));
}

// The vectors are taken by value so that the coroutine's frame owns them; they are used again
// after the wait, when a reference to the caller's data could have gone stale.
Engine::Routine ZelvoAds::ConfigureBaseAds(std::vector<int32_t> ids,
                                           std::vector<PromoText> promos) {
    Form form;
    // The keys count from 1: ids {7, 12} are sent as ProjectId1=7 and ProjectId2=12, with Count=2
    // further down.
    for (size_t i = 0; i < ids.size(); ++i)
        form.emplace_back("ProjectId" + std::to_string(i + 1), std::to_string(ids[i]));
    form.emplace_back("Signature", SharedUtils::Signature);
    form.emplace_back("Platform", NameOf(SharedUtils::Platform));
    form.emplace_back("Count", std::to_string(ids.size()));
    auto request = PostToProductServer(GetRuntime(), kAdUrlsPath, form);
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        SharedUtils::ShowError_Kesh(request->ErrorText());
        co_return;
    }
    const AdUrlsReply reply = ReadAdUrlsReply(request->Text());
    // An error word from the server is shown as it came, while an unreadable reply is quoted and
    // cut to length.
    if (reply.outcome != AdUrlsReplyOutcome::Rows) {
        SharedUtils::ShowError_Kesh(reply.outcome == AdUrlsReplyOutcome::ErrorWord
                                        ? request->Text()
                                        : "The cross-promotion creatives reply cannot be read: " +
                                              Quoted(request->Text()));
        co_return;
    }
    // Uses `ids` and `promos` from the previous exchange with the rows of this one, so it can run
    // only after both have succeeded.
    TakeInventory(ids, promos, reply.rows);
    // isInitialized is already true here, even with nothing to show. OnAdsInitialized is the
    // signal that at least one project exists, so it is not raised on this path.
    if (adData.empty()) {
        SharedUtils::ShowWarning_Kesh("No Ids Fetched. Please check the server");
        co_return;
    }
    // The order matters: listeners run before the first file request of the chain, and the queue
    // must be filled before RequestAdsInit takes from it.
    OnAdsInitialized().Invoke();
    QueueStartupRequests();
    RequestAdsInit();
}

void ZelvoAds::TakeInventory(const std::vector<int32_t>& ids, const std::vector<PromoText>& promos,
                             const std::vector<CrossPromoURL>& rows) {
    Inventory inventory = BuildInventory(ids, promos, rows);
    // The ads and the orders are replaced together, because the orders hold indexes into adData
    // and would point at the wrong projects beside another list.
    adData = std::move(inventory.adData);
    orders = std::move(inventory.orders);
    isInitialized = true;
    // Rearranges the index lists and leaves adData in place, so an index keeps meaning the same
    // project. The generator has its own purpose name, apart from the one that draws the ratings.
    ShuffleAdCounters(orders,
                      GetRuntime().Service<Engine::RandomSource>().Generator(kRandomPurpose));
    CleanExtraAds();
}

void ZelvoAds::CleanExtraAds() {
    // Relies on `projects` having been filled by FetchProjectsMeta. Called earlier, while the list
    // is still empty, it would delete every numbered folder of the cache.
    HouseAdCache::CleanExtraAds(projects);
}

void ZelvoAds::QueueStartupRequests() {
    // The order of this table is the order of the chain: with just the icon and video switches on,
    // and ads for both, the queue becomes ICON, VIDEO. The switches are read once, when the queue
    // is built.
    const std::pair<AdTypes, bool> kinds[] = {
        {AdTypes::ICON, KeshSettings::EnableIconAd()},
        {AdTypes::BANNER, KeshSettings::EnableBannerAd()},
        {AdTypes::INTERSTITIAL, KeshSettings::EnableInterstitialAd()},
        {AdTypes::INTERSTITIALVIDEO, KeshSettings::EnableIntersitialVideoAd()},
        {AdTypes::VIDEO, KeshSettings::EnableVideoAd()},
        {AdTypes::NATIVE, KeshSettings::EnableNativeAd()},
        {AdTypes::NATIVEVIDEO, KeshSettings::EnableNativeVideoAd()},
    };
    for (const auto& [adType, enabled] : kinds) {
        // A kind with no ad to show would never complete a file and so never move the chain.
        if (enabled && !OrderOf(adType)->empty()) RequestQueues_.push_back(adType);
    }
}

}  // namespace ZelvoInteractive::ZelvoAds
