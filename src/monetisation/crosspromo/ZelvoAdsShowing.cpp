// The house-ads service's show operations: each screens its kind (switch, readiness, the
// mediation core's pause for interstitials), decodes the cached files of the kind's current ad
// into the image slots, fills the kind's view and requests the kind's next ad.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/io/Image.h"
#include "engine/log/Log.h"
#include "src/monetisation/crosspromo/HouseAdCache.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/crosspromo/ZelvoAdsImageViews.h"
#include "src/monetisation/crosspromo/ZelvoAdsVideoViews.h"
#include "src/monetisation/crosspromo/ZelvoURLs.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/EnumNames.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::ZelvoAds {

using Plexa::KeshSettings;
using Shared::NameOf;
using Shared::SharedUtils;

namespace {

// The purpose of the runtime's random source that picks promo messages.
constexpr const char* kPromoPurpose = "house-ad promo texts";
// The native-video request fetches a video and an icon; the icon fetched for a showing is one
// of them.
constexpr int32_t kNativeVideoFiles = 2;

// The link at a creative counter; nothing before the first request or past the list.
std::optional<std::string> LinkAt(const std::vector<std::string>& links, int32_t counter) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With three links,
    // counters 0 to 2 give a link, while -1 and 3 give nothing.
    if (counter < 0 || static_cast<size_t>(counter) >= links.size()) return std::nullopt;
    return links[static_cast<size_t>(counter)];
}

// Where a link's file lies in the cache, if it is there.
std::optional<std::filesystem::path> CachedFile(const std::optional<std::string>& link) {
    // A missing link, a link that PathOf refuses and a file that is not there all end the same
    // way, so callers need a single test.
    if (!link) return std::nullopt;
    auto path = HouseAdCache::PathOf(*link);
    if (!path || !HouseAdCache::FileExists(*path)) return std::nullopt;
    return path;
}

// The decoded image of a cached file; null when it is missing or does not decode. A file that
// does not decode is deleted, so the kind's next request downloads it again.
std::shared_ptr<Engine::Texture> DecodeCached(const std::optional<std::string>& link) {
    const auto path = CachedFile(link);
    if (!path) return nullptr;
    std::optional<Engine::Image> image = Engine::LoadImageFile(*path);
    if (!image) {
        // Requests judge a cached file by its age alone. Left in place, the broken file would
        // count as complete while it is fresh, and no download would replace it.
        Engine::Files::DeleteRecursive(*path);
        // The link can be read without a test here, because CachedFile gives a path only for a
        // link that has a value.
        Engine::Log::Warning("House ads: the cached file " + *link +
                             " is not an image; it was deleted");
        return nullptr;
    }
    return std::make_shared<Engine::Texture>(std::move(*image));
}

// A project without a promo message would show an ad with an empty message: it shows none.
bool HasPromo(const AdData& ad, Shared::AdTypes adType) {
    // A missing list and an empty one are treated alike. GetPromoText makes the same test, so an
    // ad that passes here has a message to draw from.
    if (ad.promoMessage && !ad.promoMessage->empty()) return true;
    Engine::Log::Warning("House ads: project " + std::to_string(ad.project) +
                         " has no promo message; its " + NameOf(adType) + " ad is not shown");
    return false;
}

// Returns nothing, which lets the void show operations warn and leave in one statement, as in
// "return Refuse(...)".
void Refuse(const char* warning) {
    SharedUtils::ShowWarning_Kesh(warning);
}

// Interstitials wait for the mediation core's pause, then for their switch and readiness.
bool InterstitialAllowed(bool enabledAndReady, const char* refusal) {
    // The pause is asked about first, so during it the message speaks of the pause even when the
    // kind is also switched off or not ready.
    if (!Plexa::Plexa::CanShowAd()) {
        SharedUtils::ShowMessage_Kesh("Cannot show interstitial before 30 seconds !");
        return false;
    }
    if (!enabledAndReady) Refuse(refusal);
    return enabledAndReady;
}

}  // namespace

// ---- helpers --------------------------------------------------------------------------------

const AdData* ZelvoAds::CurrentAd(AdTypes adType) const {
    const int32_t index = CurrentAdIndex(adType);
    // The pointer leads into adData and holds only while that vector is not rebuilt or resized. It
    // is for use within one showing, not for storing.
    return index < 0 ? nullptr : &adData[static_cast<size_t>(index)];
}

std::string ZelvoAds::GetPromoText(int32_t adIndex) {
    if (adIndex < 0 || static_cast<size_t>(adIndex) >= adData.size()) return {};
    const auto& messages = adData[static_cast<size_t>(adIndex)].promoMessage;
    if (!messages || messages->empty()) return {};
    std::mt19937& random = GetRuntime().Service<Engine::RandomSource>().Generator(kPromoPurpose);
    // Both ends of the range are included, hence size() - 1: three messages give 0, 1 or 2. The
    // empty list was turned away above, where 0 - 1 would have wrapped to the largest size_t.
    return (*messages)[std::uniform_int_distribution<size_t>(0, messages->size() - 1)(random)];
}

template <class View>
View* ZelvoAds::NewView(std::vector<Engine::Ref<View>>& views, AdTypes adType) {
    // References to destroyed views are dropped here, so the list does not grow with every view
    // that was ever closed.
    std::erase_if(views, [](const Engine::Ref<View>& view) { return !view; });
    const std::shared_ptr<Engine::ObjectTemplate> made = Template(adType);
    if (!made) {
        Engine::Log::Warning("House ads: there is no view template for " + NameOf(adType) +
                             " ads; nothing is shown");
        return nullptr;
    }
    Engine::SceneObject* object = GetRuntime().Instantiate(*made);
    View* view = object ? object->GetComponent<View>() : nullptr;
    if (!view) {
        Engine::Log::Warning("House ads: the view template for " + NameOf(adType) +
                             " ads holds no view; nothing is shown");
        // An object without the expected view would otherwise stay in the scene with nothing in
        // the service's lists pointing to it.
        if (object) GetRuntime().Destroy(object);
        return nullptr;
    }
    // Listed before it is filled: DestroyAd and LiveViews find views through this list alone.
    views.emplace_back(view);
    return view;
}

template <class View>
View* ZelvoAds::KeptView(std::vector<Engine::Ref<View>>& views, AdTypes adType) {
    // Searched from the newest, so if several views are live the latest one is refilled.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        // A view being removed is already hidden; it is not filled again.
        if (View* view = it->Get(); view && view->GetSceneObject().ActiveSelf()) return view;
    }
    return NewView(views, adType);
}

void ZelvoAds::SetNextAdCounter(AdTypes adType) {
    // The two video kinds share currentVideo, so showing either moves both on. The other kinds
    // keep their position here, and their next request looks at the same place in their order.
    if (adType != AdTypes::VIDEO && adType != AdTypes::NATIVEVIDEO) return;
    const auto count = static_cast<int32_t>(orders.VideoAds->size());
    // An empty order would make the remainder below a division by zero.
    if (count == 0) return;
    // With three videos the position runs 0, 1, 2 and back to 0.
    currentVideo = (currentVideo + 1) % count;
}

// ---- icon and banner ------------------------------------------------------------------------

void ZelvoAds::ShowIconAd() {
    if (!KeshSettings::EnableIconAd() || !isIconAdReady) {
        return Refuse("Icon Ad either not enabled or not ready!");
    }
    const AdData* ad = CurrentAd(AdTypes::ICON);
    // Tested before the slot is cleared, so a missing file leaves the previous picture in place.
    if (!ad || !CachedFile(ad->iconFileLink)) return;
    // The old picture is let go before the new one is decoded, so the slot does not hold on to two
    // at once.
    icon.reset();
    icon = DecodeCached(ad->iconFileLink);
    if (!icon) return;
    // Copied while ad is known to be good; making the view and requesting the next ad then do not
    // depend on the pointer into adData.
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    ZelvoAdsIcon* view = KeptView(iconViews_, AdTypes::ICON);
    if (!view) return;
    view->CreateAd(this, name, link);
    // RequestAd clears the ready flag first. If every needed file is fresh in the cache, the flag
    // is set again before this returns; otherwise showings are refused until the downloads
    // complete.
    RequestIconAd();
}

void ZelvoAds::ShowBannerAd() {
    if (!KeshSettings::EnableBannerAd() || !isBannerAdReady) {
        return Refuse("Banner Ad either not enabled or not ready!");
    }
    const AdData* ad = CurrentAd(AdTypes::BANNER);
    if (!ad || !HasPromo(*ad, AdTypes::BANNER)) return;
    bannerIcon.reset();
    bannerIcon = DecodeCached(ad->iconFileLink);
    if (!bannerIcon) return;
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    // Drawn anew for each showing, so the same project can appear with different messages.
    const std::string promo = GetPromoText(CurrentAdIndex(AdTypes::BANNER));
    ZelvoAdsBanner* view = KeptView(bannerViews_, AdTypes::BANNER);
    if (!view) return;
    view->CreateAd(bannerIcon, name, promo, link);
    RequestBanneAd();
}

// ---- interstitials --------------------------------------------------------------------------

bool ZelvoAds::ShowInterstitialAd() {
    // The result is true only once a view has been filled. Every earlier exit returns false with
    // no new ad on screen.
    if (!InterstitialAllowed(KeshSettings::EnableInterstitialAd() && isInterstitialAdReady,
                             "Interstitial Ad either not enabled or not ready!")) {
        return false;
    }
    const AdData* ad = CurrentAd(AdTypes::INTERSTITIAL);
    if (!ad || !HasPromo(*ad, AdTypes::INTERSTITIAL)) return false;
    interstitialIcon.reset();
    interstitialAdImage.reset();
    const auto imageLink = LinkAt(ad->interstitialFileLink, ad->interstitialFileCounter);
    // Both files must be present before either is decoded, so a missing image does not cost a
    // wasted decoding of the icon. The slots were cleared above and stay empty after this exit.
    if (!CachedFile(ad->iconFileLink) || !CachedFile(imageLink)) return false;
    interstitialIcon = DecodeCached(ad->iconFileLink);
    interstitialAdImage = DecodeCached(imageLink);
    // Tested after both decodings, so if both files are damaged both are deleted in one attempt
    // and the next request fetches them together.
    if (!interstitialIcon || !interstitialAdImage) return false;
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    const std::string promo = GetPromoText(CurrentAdIndex(AdTypes::INTERSTITIAL));
    // A new view each time, unlike the icon, banner and native ads, which refill a live one. An
    // interstitial still open is not reused.
    ZelvoAdsInterstitial* view = NewView(interstitialViews_, AdTypes::INTERSTITIAL);
    if (!view) return false;
    view->CreateAd(name, promo, link, this);
    RequestInterstitialAd();
    return true;
}

bool ZelvoAds::ShowInterstitialVideoAd() {
    if (!InterstitialAllowed(KeshSettings::EnableIntersitialVideoAd() && isInterstitialVideoAdReady,
                             "Interstitial Video Ad either not enabled or not ready!")) {
        return false;
    }
    const AdData* ad = CurrentAd(AdTypes::INTERSTITIALVIDEO);
    if (!ad || !HasPromo(*ad, AdTypes::INTERSTITIALVIDEO)) return false;
    interstitialIcon.reset();
    interstitialAdImage.reset();
    const auto imageLink = LinkAt(ad->interstitialFileLink, ad->interstitialFileCounter);
    // The video is not loaded here; only its place in the cache is found and handed to the view.
    const auto video = CachedFile(LinkAt(ad->interstitialVideoLink, ad->interstitialVideoCounter));
    if (!CachedFile(ad->iconFileLink) || !CachedFile(imageLink) || !video) return false;
    interstitialIcon = DecodeCached(ad->iconFileLink);
    interstitialAdImage = DecodeCached(imageLink);
    if (!interstitialIcon || !interstitialAdImage) return false;
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    const std::string promo = GetPromoText(CurrentAdIndex(AdTypes::INTERSTITIALVIDEO));
    ZelvoAdsInterstitialVideo* view = NewView(interstitialVideoViews_, AdTypes::INTERSTITIALVIDEO);
    if (!view) return false;
    view->CreateAd(name, promo, link, *video, this);
    RequestInterstitialVideoAd();
    return true;
}

// ---- video ----------------------------------------------------------------------------------

void ZelvoAds::ShowVideoAd() {
    ShowVideo(false, 0, 0);
}

void ZelvoAds::ShowVideoWithPosition(float PosX, float PosY) {
    ShowVideo(true, PosX, PosY);
}

void ZelvoAds::ShowVideo(bool placed, float PosX, float PosY) {
    // Comes before the switch is checked, so each new call replaces a waiting showing, and a call
    // made while videos are switched off drops it.
    CancelDeferredVideoShow();
    if (!KeshSettings::EnableVideoAd()) {
        return Refuse(placed ? "Video Ad not enabled !"
                             : "Video Ad either not enabled or not ready!");
    }
    const AdData* ad = CurrentAd(AdTypes::VIDEO);
    const auto video =
        ad ? CachedFile(LinkAt(ad->videoFileLink, ad->videoFileCounter)) : std::nullopt;
    // The flag alone is not enough: the file may have left the cache since it was set, or the
    // current ad may have no link at its counter.
    if (!isVideoAdReady || !video) {
        // Shown, without a place, as soon as a video is ready.
        DeferVideoShow();
        return Refuse("Video Ad not ready yet!");
    }
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    ZelvoAdsVideo* view = KeptView(videoViews_, AdTypes::VIDEO);
    if (!view) return;
    if (placed) {
        view->CreateAdWithPosition(PosX, PosY, *video, name, link, this);
    } else {
        view->_zelvoAds = this;
        // A kept view may still carry the value from an earlier showing, so it is set explicitly
        // for one without a place.
        view->withPosition = false;
        view->BuildAd(*video, name, link);
    }
    // RequestVideoAd below may find everything in the cache and invoke OnVideoAdReady before it
    // returns, so no showing should still be waiting by then.
    CancelDeferredVideoShow();
    // Must come before the request, which looks up the ad at currentVideo. In the other order it
    // would prepare the ad just shown instead of the next.
    SetNextAdCounter(AdTypes::VIDEO);
    RequestVideoAd();
}

// ---- native ---------------------------------------------------------------------------------

void ZelvoAds::ShowNativeAd() {
    ShowNative(false, 0, 0);
}

void ZelvoAds::ShowNativeAdWithPosition(float PosX, float PosY) {
    ShowNative(true, PosX, PosY);
}

void ZelvoAds::ShowNative(bool placed, float PosX, float PosY) {
    if (!KeshSettings::EnableNativeAd() || !isNativeAdReady) {
        return Refuse("Native Ad either not enabled or not ready!");
    }
    const AdData* ad = CurrentAd(AdTypes::NATIVE);
    if (!ad || !HasPromo(*ad, AdTypes::NATIVE)) return;
    nativeIcon.reset();
    nativeAdImage.reset();
    const auto imageLink = LinkAt(ad->interstitialFileLink, ad->interstitialFileCounter);
    // Both slots are already empty here, so this exit leaves no pictures from the previous showing
    // in the service.
    if (!CachedFile(ad->iconFileLink) || !CachedFile(imageLink)) return;
    nativeIcon = DecodeCached(ad->iconFileLink);
    nativeAdImage = DecodeCached(imageLink);
    if (!nativeIcon || !nativeAdImage) return;
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    const std::string promo = GetPromoText(CurrentAdIndex(AdTypes::NATIVE));
    ZelvoAdsNative* view = KeptView(nativeViews_, AdTypes::NATIVE);
    if (!view) return;
    if (placed) {
        view->CreateAdWithPosition(this, PosX, PosY, name, promo, link);
    } else {
        // These are the steps of CreateAd without a move: a kept view stays where an earlier
        // placed showing put it.
        view->_zelvoAds = this;
        view->BuildAd(name, promo, link);
    }
    RequestNativeAd();
}

void ZelvoAds::ShowNativeVideoAd() {
    if (!KeshSettings::EnableNativeVideoAd() || !isNativeVideoAdReady) {
        return Refuse("Native Video Ad either not enabled or not ready!");
    }
    const AdData* ad = CurrentAd(AdTypes::NATIVEVIDEO);
    if (!ad || !HasPromo(*ad, AdTypes::NATIVEVIDEO)) return;
    nativeIcon.reset();
    // A missing icon is worth a fetch of its own, while a missing video below merely ends the
    // attempt.
    if (!CachedFile(ad->iconFileLink)) return FetchNativeVideoIcon(*ad);
    const auto video = CachedFile(LinkAt(ad->videoFileLink, ad->videoFileCounter));
    if (!video) return;
    nativeIcon = DecodeCached(ad->iconFileLink);
    if (!nativeIcon) return FetchNativeVideoIcon(*ad);  // the damaged icon was deleted
    const std::string name = ad->name;
    const std::string link = ad->downloadLink;
    const std::string promo = GetPromoText(CurrentAdIndex(AdTypes::NATIVEVIDEO));
    ZelvoAdsNativeVideo* view = KeptView(nativeVideoViews_, AdTypes::NATIVEVIDEO);
    if (!view) return;
    view->_zelvoAds = this;
    view->BuildAd(name, promo, link, *video);
    SetNextAdCounter(AdTypes::NATIVEVIDEO);
    RequestNativeVideoAd();
}

// Nothing shows now: the icon is fetched, and its arrival shows the ad.
void ZelvoAds::FetchNativeVideoIcon(const AdData& ad) {
    // Without a usable link no handler is registered and no download starts, so nothing is left
    // waiting.
    if (!ad.iconFileLink) return;
    const auto path = HouseAdCache::PathOf(*ad.iconFileLink);
    if (!path) return;
    // One handler however often the ad is asked for before the icon arrives.
    if (iconArrivalHandler_ == 0) {
        // AdDownloadHandler removes this handler only after invoking it. If the arriving icon is
        // damaged too, the nested fetch sees a non-zero id and adds no second handler, so the icon
        // of that second fetch shows nothing by itself and the attempts do not repeat without end.
        iconArrivalHandler_ = OnNativeIconLoaded().Add(*this, [this] { ShowNativeVideoAd(); });
    }
    // Passing true makes the arrival invoke OnNativeIconLoaded. If that shows the ad,
    // RequestNativeVideoAd raises the generation, and this download is then ignored by the count.
    // If not, it adds one file under the current generation, and the next request starts again
    // from zero.
    StartRoutine(AdDownloadHandler(
        HouseAdCache::DownloadUrl(ZelvoURLs::AD_BASE(), *ad.iconFileLink), *path,
        AdTypes::NATIVEVIDEO, kNativeVideoFiles, true, Request(AdTypes::NATIVEVIDEO).generation));
}

void ZelvoAds::RemoveIconArrivalHandler() {
    OnNativeIconLoaded().Remove(iconArrivalHandler_);
    // Zero marks that no handler is registered, which lets FetchNativeVideoIcon add one the next
    // time an icon is missing.
    iconArrivalHandler_ = 0;
}

}  // namespace ZelvoInteractive::ZelvoAds
