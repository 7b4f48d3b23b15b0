#pragma once
// The house-ads service: shows the maker's other apps, fed by the product server.
//
// Start-up (Initialize, once per run): the base address of the ad files
// ("utilities/fetchBaseURLs.php"), then the promoted projects with their promo messages
// ("zelvoads/scripts/fetchcpproject.php"), then their creative rows
// ("zelvoads/scripts/fetchcpadurl.php"). From these it builds the inventory (one AdData per
// project) and a shuffled order per ad kind, deletes the cached folders of projects no longer
// promoted, raises OnAdsInitialized and runs the start-up chain: one request per enabled kind.
//
// A request for a kind fetches every file of the kind's current ad into the local cache
// (HouseAdCache.h): a fresh cached file counts at once, anything else is downloaded through
// the engine's HTTP client and written atomically. The kind is ready once every file of its
// latest request is there. A failed step of start-up leaves the service uninitialised for the
// run; later Initialize calls do nothing.
//
// Beyond the original design: the base-address reply must be one http(s) address with a
// success status; file links are confined to the cache folder and to their project; a
// failed or refused file still moves the start-up chain on; completions of a request that a
// newer request of the same kind replaced are ignored; a project lacking a file its kind needs
// is skipped with a warning; the chain queues only kinds that have ads to show.
//
// Showing (ZelvoAdsShowing.cpp): each show operation checks its kind's switch and readiness,
// decodes the cached files of the kind's current ad into the service's image slots, fills a
// view made from the kind's template (kept and reused for the icon, banner, native, native-video
// and video kinds; new for each interstitial), and requests the kind's next ad. Video and native
// video advance one shared position after each showing; every other kind shows one project per
// run. A video asked for while none is ready is shown once one is, unless the scene changes
// first to one other than "MainMenu". Beyond the original design: a cached file that does not
// decode is deleted and counts as missing; a project without a promo message shows no banner,
// interstitial or native ad (with a warning).
//
// Lives on the mediation core's object and shares its lifetime; RegisterWithMediation lets
// the core add it there. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Texture.h"
#include "src/monetisation/crosspromo/ZelvoInventory.h"
#include "src/monetisation/crosspromo/ZelvoRecords.h"
#include "src/monetisation/mediation/CrossPromoService.h"
#include "src/shared/AdTypes.h"

namespace ZelvoInteractive::ZelvoAds {

class ZelvoAdView;
class ZelvoAdsIcon;
class ZelvoAdsBanner;
class ZelvoAdsInterstitial;
class ZelvoAdsInterstitialVideo;
class ZelvoAdsNative;
class ZelvoAdsNativeVideo;
class ZelvoAdsVideo;

class ZelvoAds : public Plexa::CrossPromoService {
  public:
    using AdTypes = Shared::AdTypes;

    // The service; null until one wakes (and after it is destroyed).
    static ZelvoAds* Instance();
    // Has the mediation core of the current runtime add this service to its object when its
    // start-up reaches the house ads.
    static void RegisterWithMediation();

    // ---- class-wide events ----
    // The inventory was built and holds at least one project.
    Engine::Event<>& OnAdsInitialized() override { return adsInitialized_; }
    // A video ad became ready.
    Engine::Event<>& OnVideoAdReady() override { return videoAdReady_; }
    // The native-video icon fetched for a showing has arrived.
    Engine::Event<>& OnNativeIconLoaded() { return nativeIconLoaded_; }
    // A file of a request finished (or failed, or was skipped) while the start-up chain runs.
    Engine::Event<>& OnAdRequestInitCompleted() { return adRequestInitCompleted_; }

    // ---- state ----
    std::vector<AdData> adData;
    std::vector<int32_t> projects;
    AdOrders orders;
    int32_t currentIcon = 0;
    int32_t currentBanner = 0;
    int32_t currentInterstitial = 0;
    int32_t currentInterstitialVideo = 0;
    int32_t currentVideo = 0;  // also the native-video position
    int32_t currentNative = 0;
    int32_t seedValue = -1;
    bool startInitialized = false;
    bool isInitialized = false;
    // Downloads larger than this are abandoned.
    size_t maxDownloadBytes = 50 * Engine::Files::kMegabyte;

    // ---- readiness: every file of the kind's current ad is in the cache (the interstitial,
    // interstitial-video, native and native-video flags are the core's view of the service) ----
    bool isIconAdReady = false;
    bool isBannerAdReady = false;
    bool isVideoAdReady = false;
    bool IsReady(AdTypes adType) const;

    // ---- start-up ----
    void Initialize() override;

    // ---- requests: fetch every file of the current ad of a kind ----
    void RequestIconAd();
    void RequestBanneAd();
    void RequestInterstitialAd();
    void RequestInterstitialVideoAd();
    void RequestVideoAd();
    void RequestNativeAd();
    void RequestNativeVideoAd();
    void AdRequestHandler(AdTypes adType);
    // Runs the start-up chain: the next queued request.
    void RequestAdsInit();
    void CleanExtraAds();

    // Files of the kind's latest request completed so far.
    int32_t FilesCounter(AdTypes adType) const;

    // The order list of a kind and the ad index at its current position (-1 when none).
    const OrderList& OrderOf(AdTypes adType) const;
    int32_t CurrentAdIndex(AdTypes adType) const;
    // Whether the start-up chain runs, and its queue.
    bool InitRequest() const { return InitRequest_; }
    const std::vector<AdTypes>& RequestQueues() const { return RequestQueues_; }

    // The view templates found at start-up, by kind.
    std::shared_ptr<Engine::ObjectTemplate> Template(AdTypes adType) const;

    // ---- images shown by the views; a new decode or a removal releases a slot ----
    std::shared_ptr<Engine::Texture> icon;
    std::shared_ptr<Engine::Texture> bannerIcon;
    std::shared_ptr<Engine::Texture> interstitialIcon;
    std::shared_ptr<Engine::Texture> interstitialAdImage;
    std::shared_ptr<Engine::Texture> nativeIcon;
    std::shared_ptr<Engine::Texture> nativeAdImage;

    // ---- showing and removing ----
    void ShowIconAd() override;
    void ShowBannerAd() override;
    bool ShowInterstitialAd() override;
    bool ShowInterstitialVideoAd() override;
    void ShowVideoAd() override;
    void ShowVideoWithPosition(float PosX, float PosY) override;
    void ShowNativeAd() override;
    void ShowNativeAdWithPosition(float PosX, float PosY) override;
    void ShowNativeVideoAd() override;
    void DestroyAd(AdTypes adtype) override;
    bool IsAdShown(AdTypes adtype) const override;
    // One of the promo messages of an ad, drawn at random; empty when it has none.
    std::string GetPromoText(int32_t adIndex);
    // Moves the video position (shared by video and native video) on by one.
    void SetNextAdCounter(AdTypes adType);
    // The views of a kind on screen now.
    std::vector<ZelvoAdView*> LiveViews(AdTypes adType) const;
    // Whether a native-video icon fetch is waiting (a deferred video: IsVideoShowDeferred).
    bool IsWaitingForNativeIcon() const { return iconArrivalHandler_ != 0; }

    // ---- lifecycle ----
    void Wake() override;
    void OnDestroy() override;

  private:
    struct KindRequest {
        int32_t filesCounter = 0;
        // Counts the requests of the kind, so that files of a replaced one are not counted.
        uint64_t generation = 0;
    };

    Engine::Routine FetchBaseURLS();
    Engine::Routine FetchProjectsMeta();
    Engine::Routine ConfigureBaseAds(std::vector<int32_t> ids, std::vector<PromoText> promos);
    Engine::Routine AdDownloadHandler(std::string downloadURL, std::filesystem::path saveURL,
                                      AdTypes adType, int32_t totalFiles, bool subscribe,
                                      uint64_t generation);
    void AdRequestCompleted(AdTypes adType, int32_t TotalFiles, uint64_t generation);
    void RequestAd(AdTypes adType);
    // Builds and shuffles the inventory, then cleans the cache of projects no longer promoted.
    void TakeInventory(const std::vector<int32_t>& ids, const std::vector<PromoText>& promos,
                       const std::vector<CrossPromoURL>& rows);
    void QueueStartupRequests();
    void LoadTemplates();
    // A file of the chain that will never complete still lets the chain go on.
    void MoveChainOn(AdTypes adType, uint64_t generation);
    // The kind's readiness flag; null for a kind without one (REWARDED).
    bool* ReadyFlag(AdTypes adType);
    // The kind's current position in its order; -1 for a kind without one.
    int32_t Position(AdTypes adType) const;
    KindRequest& Request(AdTypes adType) { return requests_[static_cast<size_t>(adType)]; }

    // Showing helpers (ZelvoAdsShowing.cpp).
    // The kind's kept view, made from its template when there is none; null without one.
    template <class View>
    View* KeptView(std::vector<Engine::Ref<View>>& views, AdTypes adType);
    template <class View>
    View* NewView(std::vector<Engine::Ref<View>>& views, AdTypes adType);
    const AdData* CurrentAd(AdTypes adType) const;
    void ShowVideo(bool placed, float PosX, float PosY);
    void ShowNative(bool placed, float PosX, float PosY);
    void FetchNativeVideoIcon(const AdData& ad);
    void RemoveIconArrivalHandler();
    void OnActiveSceneChanged(const std::string& scene);
    template <class View>
    void DestroyViews(std::vector<Engine::Ref<View>>& views, bool releaseRenderTarget);

    std::array<KindRequest, 9> requests_{};  // by AdTypes value
    std::vector<AdTypes> RequestQueues_;
    int32_t requestIndex = -1;
    bool InitRequest_ = false;
    std::vector<Engine::CallbackId> chainHandlers_;
    std::array<std::shared_ptr<Engine::ObjectTemplate>, 9> templates_{};
    // The order of a kind that has none (REWARDED): always empty.
    const OrderList noOrder_ = std::make_shared<std::vector<int32_t>>();

    // The views this service made and that still live.
    std::vector<Engine::Ref<ZelvoAdsIcon>> iconViews_;
    std::vector<Engine::Ref<ZelvoAdsBanner>> bannerViews_;
    std::vector<Engine::Ref<ZelvoAdsInterstitial>> interstitialViews_;
    std::vector<Engine::Ref<ZelvoAdsInterstitialVideo>> interstitialVideoViews_;
    std::vector<Engine::Ref<ZelvoAdsNative>> nativeViews_;
    std::vector<Engine::Ref<ZelvoAdsNativeVideo>> nativeVideoViews_;
    std::vector<Engine::Ref<ZelvoAdsVideo>> videoViews_;
    Engine::CallbackId iconArrivalHandler_ = 0;
    Engine::CallbackId sceneChangedHandler_ = 0;

    static inline Engine::Event<> adsInitialized_;
    static inline Engine::Event<> videoAdReady_;
    static inline Engine::Event<> nativeIconLoaded_;
    static inline Engine::Event<> adRequestInitCompleted_;
    static inline Engine::Ref<ZelvoAds> instance_;
};

}  // namespace ZelvoInteractive::ZelvoAds
