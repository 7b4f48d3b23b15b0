// The house-ads service's show operations. The views that show house ads are not part of
// this build: each operation says so in one line and shows nothing, so the mediation core's
// callers take their fallbacks (a network interstitial instead of a house one).
#include <string>

#include "engine/log/Log.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

bool NotShown(Shared::AdTypes adType) {
    Engine::Log::Info("House-ad views are not part of this build; the " + Shared::NameOf(adType) +
                      " ad is not shown");
    return false;
}

}  // namespace

void ZelvoAds::ShowIconAd() {
    NotShown(AdTypes::ICON);
}
void ZelvoAds::ShowBannerAd() {
    NotShown(AdTypes::BANNER);
}
bool ZelvoAds::ShowInterstitialAd() {
    return NotShown(AdTypes::INTERSTITIAL);
}
bool ZelvoAds::ShowInterstitialVideoAd() {
    return NotShown(AdTypes::INTERSTITIALVIDEO);
}
void ZelvoAds::ShowVideoAd() {
    NotShown(AdTypes::VIDEO);
}
void ZelvoAds::ShowVideoWithPosition(float, float) {
    NotShown(AdTypes::VIDEO);
}
void ZelvoAds::ShowNativeAd() {
    NotShown(AdTypes::NATIVE);
}
void ZelvoAds::ShowNativeAdWithPosition(float, float) {
    NotShown(AdTypes::NATIVE);
}
void ZelvoAds::ShowNativeVideoAd() {
    NotShown(AdTypes::NATIVEVIDEO);
}
// Nothing is ever on screen, so there is nothing to remove.
void ZelvoAds::DestroyAd(AdTypes) {}
bool ZelvoAds::IsAdShown(AdTypes) const {
    return false;
}

}  // namespace ZelvoInteractive::ZelvoAds
