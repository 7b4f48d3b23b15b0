// The house-ads service's removals: DestroyAd takes every live view of a kind off the screen
// and releases the kind's images; a change to any scene but the main menu cancels the showings
// that wait for a download.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/monetisation/crosspromo/ZelvoAdsImageViews.h"
#include "src/monetisation/crosspromo/ZelvoAdsVideoViews.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

// Compared exactly, including case, with the scene name given to OnActiveSceneChanged.
constexpr const char* kMainMenu = "MainMenu";

template <class View>
std::vector<ZelvoAdView*> Live(const std::vector<Engine::Ref<View>>& views) {
    // A destroyed view leaves an empty reference, and a view waiting for its destruction is
    // already inactive; both are left out. The result holds plain pointers, so it is for use at
    // once and not for keeping across frames.
    std::vector<ZelvoAdView*> live;
    for (const Engine::Ref<View>& view : views) {
        if (view && view->GetSceneObject().ActiveSelf()) live.push_back(view.Get());
    }
    return live;
}

}  // namespace

template <class View>
void ZelvoAds::DestroyViews(std::vector<Engine::Ref<View>>& views, bool releaseRenderTarget) {
    for (const Engine::Ref<View>& ref : views) {
        View* view = ref.Get();
        if (!view) continue;
        // Decided at compile time, so one template also serves the still-image views, which have
        // no Player().
        if constexpr (requires { view->Player(); }) {
            Engine::VideoPlayer* player = view->Player();
            if (releaseRenderTarget && player && player->TargetTexture())
                player->TargetTexture()->Release();
        }
        // Hidden at once (the view may be the one whose button asked), destroyed at the end
        // of the frame.
        view->GetSceneObject().SetActive(false);
        GetRuntime().Destroy(&view->GetSceneObject());
    }
    // Emptied now rather than when the objects go: IsAdShown is false straight after, and the next
    // showing builds a new view.
    views.clear();
}

// The ready flags are not cleared here, so a removed kind can be shown again without a new
// request.
void ZelvoAds::DestroyAd(AdTypes adtype) {
    switch (adtype) {
        case AdTypes::ICON:
            DestroyViews(iconViews_, false);
            icon.reset();
            break;
        case AdTypes::BANNER:
            DestroyViews(bannerViews_, false);
            bannerIcon.reset();
            break;
        case AdTypes::INTERSTITIAL:
            DestroyViews(interstitialViews_, false);
            // The video interstitial uses the same two slots, so removing either kind empties them
            // for both. The native and native-video kinds share theirs in the same way.
            interstitialIcon.reset();
            interstitialAdImage.reset();
            break;
        case AdTypes::INTERSTITIALVIDEO:
            DestroyViews(interstitialVideoViews_, false);
            interstitialIcon.reset();
            interstitialAdImage.reset();
            break;
        case AdTypes::NATIVE:
            DestroyViews(nativeViews_, false);
            nativeIcon.reset();
            nativeAdImage.reset();
            break;
        case AdTypes::VIDEO:
            // Cancelled first, or a showing that still waits for its download could put a video up
            // after the removal.
            CancelDeferredVideoShow();
            DestroyViews(videoViews_, true);
            break;
        case AdTypes::NATIVEVIDEO:
            DestroyViews(nativeVideoViews_, true);
            nativeIcon.reset();
            nativeAdImage.reset();
            break;
        // This service keeps no views or images for rewarded ads, so there is nothing to remove.
        case AdTypes::REWARDED:
            break;
    }
}

std::vector<ZelvoAdView*> ZelvoAds::LiveViews(AdTypes adType) const {
    switch (adType) {
        case AdTypes::ICON:
            return Live(iconViews_);
        case AdTypes::BANNER:
            return Live(bannerViews_);
        case AdTypes::INTERSTITIAL:
            return Live(interstitialViews_);
        case AdTypes::INTERSTITIALVIDEO:
            return Live(interstitialVideoViews_);
        case AdTypes::NATIVE:
            return Live(nativeViews_);
        case AdTypes::NATIVEVIDEO:
            return Live(nativeVideoViews_);
        case AdTypes::VIDEO:
            return Live(videoViews_);
        case AdTypes::REWARDED:
            break;
    }
    return {};
}

bool ZelvoAds::IsAdShown(AdTypes adtype) const {
    return !LiveViews(adtype).empty();
}

void ZelvoAds::OnActiveSceneChanged(const std::string& scene) {
    if (scene == kMainMenu) return;
    CancelDeferredVideoShow();
    // Only the showing is dropped. A running icon download goes on, and its file still lands in
    // the cache for a later showing.
    RemoveIconArrivalHandler();
}

}  // namespace ZelvoInteractive::ZelvoAds
