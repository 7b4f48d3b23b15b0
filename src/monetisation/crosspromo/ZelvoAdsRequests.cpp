// The house-ads service's requests: which files a kind's current ad needs, the cache or a
// download for each, the count of completed files that makes a kind ready, and the start-up
// chain that requests every enabled kind once.
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "src/monetisation/crosspromo/HouseAdCache.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/crosspromo/ZelvoURLs.h"
#include "src/shared/EnumNames.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::ZelvoAds {

using Shared::NameOf;
using Shared::SharedUtils;

// ---- kinds, orders and readiness ------------------------------------------------------------

namespace {

// The kind's readiness flag of a service, const or not; null for a kind without one.
template <class Service>
auto ReadyFlagOf(Service& service, Shared::AdTypes adType) -> decltype(&service.isIconAdReady) {
    using Shared::AdTypes;
    switch (adType) {
        case AdTypes::ICON:
            return &service.isIconAdReady;
        case AdTypes::BANNER:
            return &service.isBannerAdReady;
        case AdTypes::INTERSTITIAL:
            return &service.isInterstitialAdReady;
        case AdTypes::INTERSTITIALVIDEO:
            return &service.isInterstitialVideoAdReady;
        case AdTypes::VIDEO:
            return &service.isVideoAdReady;
        case AdTypes::NATIVE:
            return &service.isNativeAdReady;
        case AdTypes::NATIVEVIDEO:
            return &service.isNativeVideoAdReady;
        case AdTypes::REWARDED:
            break;
    }
    return nullptr;
}

}  // namespace

bool* ZelvoAds::ReadyFlag(AdTypes adType) {
    return ReadyFlagOf(*this, adType);
}

bool ZelvoAds::IsReady(AdTypes adType) const {
    const bool* flag = ReadyFlagOf(*this, adType);
    return flag && *flag;
}

int32_t ZelvoAds::FilesCounter(AdTypes adType) const {
    const auto index = static_cast<size_t>(adType);
    return index < requests_.size() ? requests_[index].filesCounter : 0;
}

const OrderList& ZelvoAds::OrderOf(AdTypes adType) const {
    switch (adType) {
        case AdTypes::ICON:
            return orders.IconAds;
        case AdTypes::BANNER:
            return orders.BannerAds;
        case AdTypes::INTERSTITIAL:
            return orders.InterstitialAds;
        case AdTypes::NATIVE:
            return orders.NativeAds;
        case AdTypes::VIDEO:
            return orders.VideoAds;
        case AdTypes::INTERSTITIALVIDEO:
            return orders.InterstitialVideoAds;
        case AdTypes::NATIVEVIDEO:
        case AdTypes::REWARDED:
            break;
    }
    return adType == AdTypes::NATIVEVIDEO ? orders.NativeVideoAds : noOrder_;
}

int32_t ZelvoAds::Position(AdTypes adType) const {
    switch (adType) {
        case AdTypes::ICON:
            return currentIcon;
        case AdTypes::BANNER:
            return currentBanner;
        case AdTypes::INTERSTITIAL:
            return currentInterstitial;
        case AdTypes::NATIVE:
            return currentNative;
        case AdTypes::VIDEO:
        case AdTypes::NATIVEVIDEO:
            return currentVideo;
        case AdTypes::INTERSTITIALVIDEO:
            return currentInterstitialVideo;
        case AdTypes::REWARDED:
            break;
    }
    return -1;
}

int32_t ZelvoAds::CurrentAdIndex(AdTypes adType) const {
    const std::vector<int32_t>& order = *OrderOf(adType);
    const int32_t position = Position(adType);
    if (position < 0 || static_cast<size_t>(position) >= order.size()) return -1;
    const int32_t index = order[static_cast<size_t>(position)];
    return index >= 0 && static_cast<size_t>(index) < adData.size() ? index : -1;
}

// ---- requests -------------------------------------------------------------------------------

void ZelvoAds::RequestIconAd() {
    RequestAd(AdTypes::ICON);
}
void ZelvoAds::RequestBanneAd() {
    RequestAd(AdTypes::BANNER);
}
void ZelvoAds::RequestInterstitialAd() {
    RequestAd(AdTypes::INTERSTITIAL);
}
void ZelvoAds::RequestInterstitialVideoAd() {
    RequestAd(AdTypes::INTERSTITIALVIDEO);
}
void ZelvoAds::RequestVideoAd() {
    RequestAd(AdTypes::VIDEO);
}
void ZelvoAds::RequestNativeAd() {
    RequestAd(AdTypes::NATIVE);
}
void ZelvoAds::RequestNativeVideoAd() {
    RequestAd(AdTypes::NATIVEVIDEO);
}

void ZelvoAds::RequestAd(AdTypes adType) {
    if (!isInitialized || OrderOf(adType)->empty()) {
        Initialize();
        return;
    }
    if (bool* ready = ReadyFlag(adType)) *ready = false;
    AdRequestHandler(adType);
}

void ZelvoAds::AdRequestHandler(AdTypes adType) {
    KindRequest& kind = Request(adType);
    // A new request starts its own count: files still arriving for the last one are not
    // counted towards this one.
    const uint64_t generation = ++kind.generation;
    kind.filesCounter = 0;
    const int32_t index = CurrentAdIndex(adType);
    if (index < 0) {  // no ad at the kind's position: nothing to fetch
        MoveChainOn(adType, generation);
        return;
    }
    AdData& ad = adData[static_cast<size_t>(index)];
    std::string missing;
    const auto links = RequestFileLinks(ad, adType, missing);
    if (!links) {
        Engine::Log::Warning("House ads: project " + std::to_string(ad.project) + " has no " +
                             missing + " for " + NameOf(adType) + " ads; it is skipped");
        MoveChainOn(adType, generation);
        return;
    }
    const auto total = static_cast<int32_t>(links->size());
    const double now = GetRuntime().Service<Engine::WallClock>().Now();
    for (const std::string& link : *links) {
        // Links were checked when the inventory was built; PathOf confines them once more.
        const auto path = HouseAdCache::PathOf(link);
        if (!path) {
            MoveChainOn(adType, generation);
            continue;
        }
        const auto age = HouseAdCache::AgeHours(*path, now);
        if (age && HouseAdCache::IsFileFresh(*age)) {
            AdRequestCompleted(adType, total, generation);
        } else {
            StartRoutine(AdDownloadHandler(HouseAdCache::DownloadUrl(ZelvoURLs::AD_BASE(), link),
                                           *path, adType, total, false, generation));
        }
    }
}

Engine::Routine ZelvoAds::AdDownloadHandler(std::string downloadURL, std::filesystem::path saveURL,
                                            AdTypes adType, int32_t totalFiles, bool subscribe,
                                            uint64_t generation) {
    // The project's folder is the one the link names.
    if (!Engine::Files::CreateDirectories(saveURL.parent_path())) {
        SharedUtils::ShowWarning_Kesh("Ads download Failed.could not create the folder of " +
                                      saveURL.string());
        MoveChainOn(adType, generation);
        co_return;
    }
    auto request =
        GetRuntime().Service<Engine::HttpClient>().Download(downloadURL, saveURL, maxDownloadBytes);
    co_await request;
    if (request->Outcome() != Engine::HttpOutcome::Success) {
        // The file there (if any) is as it was: downloads replace it only when whole.
        SharedUtils::ShowWarning_Kesh("Ads download Failed." + request->ErrorText());
        MoveChainOn(adType, generation);
        co_return;
    }
    co_await Engine::EndOfFrame();
    if (subscribe) {
        OnNativeIconLoaded().Invoke();
        RemoveIconArrivalHandler();
    }
    AdRequestCompleted(adType, totalFiles, generation);
    SharedUtils::ShowWarning_Kesh("Ads download Complete.");
}

void ZelvoAds::AdRequestCompleted(AdTypes adType, int32_t TotalFiles, uint64_t generation) {
    KindRequest& kind = Request(adType);
    if (generation != kind.generation) return;  // a newer request of the kind replaced it
    ++kind.filesCounter;
    if (kind.filesCounter == TotalFiles) {
        if (bool* ready = ReadyFlag(adType)) *ready = true;
        kind.filesCounter = 0;
        if (adType == AdTypes::VIDEO) OnVideoAdReady().Invoke();
    }
    if (InitRequest_) OnAdRequestInitCompleted().Invoke();
}

void ZelvoAds::MoveChainOn(AdTypes adType, uint64_t generation) {
    if (generation == Request(adType).generation && InitRequest_) {
        OnAdRequestInitCompleted().Invoke();
    }
}

// ---- the start-up chain ---------------------------------------------------------------------

void ZelvoAds::RequestAdsInit() {
    if (RequestQueues_.empty()) return;
    // Every call subscribes once more, so one completion may start several queued requests
    // in a row; they run side by side.
    chainHandlers_.push_back(OnAdRequestInitCompleted().Add(*this, [this] { RequestAdsInit(); }));
    InitRequest_ = true;
    ++requestIndex;
    if (requestIndex >= 0 && static_cast<size_t>(requestIndex) < RequestQueues_.size()) {
        RequestAd(RequestQueues_[static_cast<size_t>(requestIndex)]);
        return;
    }
    InitRequest_ = false;
    requestIndex = -1;
    RequestQueues_.clear();
    // The chain is over: every subscription goes, not one, since none can fire again.
    for (const Engine::CallbackId id : chainHandlers_)
        OnAdRequestInitCompleted().Remove(id);
    chainHandlers_.clear();
}

}  // namespace ZelvoInteractive::ZelvoAds
