/*
 * Translates fill names to and from AdFill and repairs a settings object before use. One table
 * serves both directions, and Validated asks ParseAdFill whether the fill text is known, so a new
 * name needs a row there and a mention in the warning. Numbers go through a shared check that logs
 * a bad value and puts the default in its place.
 */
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

// `what` names the kind of value: "a delay in seconds".
template <class Number>
void CheckNonNegative(const char* name, Number& value, Number fallback, const char* what) {
    // The finite test is needed besides the sign test because positive infinity would pass value
    // >= 0. Zero is accepted, so a delay of 0 stays 0, while an initDelay of -1 becomes 0.5.
    if (std::isfinite(value) && value >= 0) return;
    Engine::Log::Warning(std::string("Substitute ad network settings: ") + name + " " +
                         std::to_string(value) + " is not " + what + "; using " +
                         std::to_string(fallback));
    value = fallback;
}

void CheckDelay(const char* name, float& value, float fallback) {
    CheckNonNegative(name, value, fallback, "a delay in seconds");
}

}  // namespace

std::optional<AdFill> ParseAdFill(std::string_view text) {
    for (const FillName& entry : kFillNames) {
        // The match is exact and case-sensitive, so "All" yields nothing.
        if (text == entry.name) return entry.fill;
    }
    return std::nullopt;
}

const char* AdFillName(AdFill fill) {
    for (const FillName& entry : kFillNames) {
        if (entry.fill == fill) return entry.name;
    }
    // Reached only by a value outside the table, which holds every enumerator.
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
    CheckNonNegative("impressionRevenue", settings.impressionRevenue, defaults.impressionRevenue,
                     "a revenue in US dollars");
    return settings;
}

}  // namespace Platform::IronSource
