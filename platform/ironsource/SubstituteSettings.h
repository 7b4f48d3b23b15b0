#pragma once
// The substitute mediation network's own settings asset: what it fills and how long each step
// takes, so that tests and black-box runs can stage slow networks and missing ads.
//
// The asset is the JSON resource "IronSource/SubstituteSettings"; every member is optional. The
// game's --ads-fill flag overrides "fill". Delays are seconds of real time, like a real network
// that knows nothing of the game's time scale.
#include <optional>
#include <string>
#include <string_view>

namespace Platform::IronSource {

// What the network fills: everything, nothing, everything but interstitials, everything but
// banners. Rewarded videos fill unless nothing does.
enum class AdFill { All, None, NoInterstitial, NoBanner };

// "all", "none", "no-interstitial", "no-banner"; nothing for any other text.
std::optional<AdFill> ParseAdFill(std::string_view text);
const char* AdFillName(AdFill fill);

struct SubstituteSettings {
    static constexpr const char* kResourcePath = "IronSource/SubstituteSettings";

    std::string fill = "all";
    // From init to the initialisation-completed event.
    float initDelay = 0.5f;
    // From a load to its loaded (or failed) event.
    float bannerLoadDelay = 1.0f;
    float interstitialLoadDelay = 1.5f;
    // From initialisation, and from the close of a rewarded video, to the next one available.
    float rewardedLoadDelay = 2.0f;
    // From a show to its opened event.
    float openDelay = 0.25f;
    // How long a rewarded video must stay open before it grants its reward.
    float rewardedLength = 5.0f;
    // What each impression reports as earned, in US dollars: 0.002 is an eCPM of 2 dollars,
    // a plausible figure, so the impression-level revenue has something to carry.
    double impressionRevenue = 0.002;

    template <class V>
    void VisitFields(V& v) {
        v("fill", fill);
        v("initDelay", initDelay);
        v("bannerLoadDelay", bannerLoadDelay);
        v("interstitialLoadDelay", interstitialLoadDelay);
        v("rewardedLoadDelay", rewardedLoadDelay);
        v("openDelay", openDelay);
        v("rewardedLength", rewardedLength);
        v("impressionRevenue", impressionRevenue);
    }
};

// The settings with every bad value (an unknown fill, a negative or non-numeric delay or revenue)
// replaced by its default, one warning each.
SubstituteSettings Validated(SubstituteSettings settings);

}  // namespace Platform::IronSource
