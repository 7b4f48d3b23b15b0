#include "platform/ironsource/SubstituteSettings.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace Platform::IronSource {
namespace {

struct FillName {
    AdFill fill;
    const char* name;
};
constexpr FillName kFillNames[] = {{AdFill::All, "all"},
                                   {AdFill::None, "none"},
                                   {AdFill::NoInterstitial, "no-interstitial"},
                                   {AdFill::NoBanner, "no-banner"}};

void CheckDelay(const char* name, float& value, float fallback) {
    if (std::isfinite(value) && value >= 0) return;
    Engine::Log::Warning(std::string("Substitute ad network settings: ") + name + " " +
                         std::to_string(value) + " is not a delay in seconds; using " +
                         std::to_string(fallback));
    value = fallback;
}

}  // namespace

std::optional<AdFill> ParseAdFill(std::string_view text) {
    for (const FillName& entry : kFillNames) {
        if (text == entry.name) return entry.fill;
    }
    return std::nullopt;
}

const char* AdFillName(AdFill fill) {
    for (const FillName& entry : kFillNames) {
        if (entry.fill == fill) return entry.name;
    }
    return "all";
}

SubstituteSettings Validated(SubstituteSettings settings) {
    const SubstituteSettings defaults;
    if (!ParseAdFill(settings.fill)) {
        Engine::Log::Warning("Substitute ad network settings: fill \"" + settings.fill +
                             "\" is none of all, none, no-interstitial, no-banner; using all");
        settings.fill = defaults.fill;
    }
    CheckDelay("initDelay", settings.initDelay, defaults.initDelay);
    CheckDelay("bannerLoadDelay", settings.bannerLoadDelay, defaults.bannerLoadDelay);
    CheckDelay("interstitialLoadDelay", settings.interstitialLoadDelay,
               defaults.interstitialLoadDelay);
    CheckDelay("rewardedLoadDelay", settings.rewardedLoadDelay, defaults.rewardedLoadDelay);
    CheckDelay("openDelay", settings.openDelay, defaults.openDelay);
    CheckDelay("rewardedLength", settings.rewardedLength, defaults.rewardedLength);
    return settings;
}

}  // namespace Platform::IronSource
