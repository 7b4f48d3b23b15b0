/*
 * Loads the mediation settings on first use and answers the static getters and setters from that
 * one shared object. Instance() looks into a runtime-scoped slot and calls Load() when the slot is
 * empty; Load returns an object in every case, with the defaults when the resource cannot be used.
 * The stored platform steers the choice of mediation key and AdMob record, so those getters look
 * it up on each call. Setters and build tooling write to the same object.
 */
#include "src/monetisation/mediation/KeshSettings.h"

#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"
#include "src/shared/RuntimeScoped.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Plexa {

using Platform::IronSource::IronSourceBannerSize;
using Shared::Platforms;

namespace {

// The project settings sit below this library, so they reach these settings through the
// registration this library makes when it is part of the program, never by name.
[[maybe_unused]] const bool registeredWithProjectSettings = [] {
    // Runs while the program's statics are initialised. Passing the setters' addresses loads
    // nothing; a call through one of them goes through Instance(), which loads the settings if
    // that has not happened yet.
    Ostrel::Settings::VrennSettings::RegisterMediationSettings(
        {&KeshSettings::SetPlatform, &KeshSettings::SetLogs, &KeshSettings::SetBrand});
    return true;
}();

}  // namespace

// ---- loading --------------------------------------------------------------------------------

KeshSettings& KeshSettings::Instance() {
    // Held by reference so that the assignment below fills the slot itself and not a copy; later
    // calls then find the same object.
    std::shared_ptr<KeshSettings>& slot = Shared::RuntimeScoped<KeshSettings>::Slot();
    if (!slot) {
        slot = Load();
        Engine::Log::Info("INSTANCE CREATED");
    }
    return *slot;
}

std::shared_ptr<KeshSettings> KeshSettings::Load() {
    auto settings = std::make_shared<KeshSettings>();
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // The runtime is tested first because the resource lookup needs one. Having no runtime shares
    // the warning and the defaults with having no resource.
    if (!runtime || !runtime->Resources().Has(kResourcePath)) {
        Engine::Log::Warning(std::string("The mediation settings resource \"") + kResourcePath +
                             "\" is missing; the default settings are used");
        return settings;
    }
    auto text = runtime->Resources().Load<Engine::TextResource>(kResourcePath);
    if (!text) return settings;  // Load has said why
    std::string readError;
    if (!Engine::ReadJson(text->text, *settings, &readError)) {
        Engine::Log::Error(std::string("The mediation settings resource \"") + kResourcePath +
                           "\" is not a JSON object (" + readError +
                           "); the default settings are used");
        // The object handed to the reader is dropped, so that whatever was read before the failure
        // cannot mix with the defaults.
        return std::make_shared<KeshSettings>();
    }
    return settings;
}

// ---- getters --------------------------------------------------------------------------------

std::string KeshSettings::GetSignature() {
    return Instance().UserSignature;
}
Shared::Brands KeshSettings::GetBrand() {
    return Instance().Brand;
}
Platforms KeshSettings::GetPlatform() {
    return Instance().Platform;
}
bool KeshSettings::IsAdvertisementsEnabled() {
    return Ostrel::Settings::VrennSettings::IsAdvertisementsEnabled();
}
bool KeshSettings::IsAdTimerEnabled() {
    return Instance().EnableTimer;
}
float KeshSettings::GetAdTimer() {
    return Instance().TimerValue;
}
float KeshSettings::GetAdDelay() {
    return Instance().AdDelay;
}

std::string KeshSettings::GetMediationKey() {
    const KeshSettings& s = Instance();
    switch (s.Platform) {
        case Platforms::Google:
        case Platforms::Amazon:
        case Platforms::UDP:
            return s.MEDKEY_Google;
        case Platforms::Apple:
            return s.MEDKEY_Apple;
    }
    // Reached by a platform that none of the cases names; it gets an empty key.
    return {};
}
std::string KeshSettings::GetMediationKey_Google() {
    return Instance().MEDKEY_Google;
}
std::string KeshSettings::GetMediationKey_Apple() {
    return Instance().MEDKEY_Apple;
}

namespace {

// The AdMob record this build uses: Google's for Google and Amazon, Apple's for Apple; none
// for UDP and undeclared platforms.
const std::optional<KeshSettings::AdMobIDs>* AdMobRecord(const KeshSettings& s) {
    // Nothing can mean two things here: a null pointer when the platform has no record to use, or
    // a pointer to an empty optional when its record is missing. Callers have to test both.
    switch (s.Platform) {
        case Platforms::Google:
        case Platforms::Amazon:
            return &s.AdmobIDs_Google;
        case Platforms::Apple:
            return &s.AdmobIDs_Apple;
        case Platforms::UDP:
            break;
    }
    return nullptr;
}

}  // namespace

std::string KeshSettings::GetAdmobAppID() {
    const auto* record = AdMobRecord(Instance());
    // The pointer is tested before the optional behind it. UDP gives a null pointer and Google
    // with a null record gives an empty optional; both end as an empty string.
    return record && *record ? (*record)->AppID : std::string();
}
std::optional<AdMobAdUnits> KeshSettings::GetAdmobAdUnits() {
    const auto* record = AdMobRecord(Instance());
    if (!record || !*record) return std::nullopt;
    // Returned as a copy, so a caller can replace units in it, as Kesh_AdMob does for test mode,
    // without changing the settings.
    return (*record)->AdUnits;
}

bool KeshSettings::IsChildDirected() {
    return Instance().ChildDirected;
}
bool KeshSettings::GetLogs() {
    return Instance().Logs;
}
bool KeshSettings::GetValidation() {
    return Instance().Validation;
}
bool KeshSettings::GetTestMode() {
    return Instance().TestMode;
}

const IronSourceBannerSize& KeshSettings::GetBannerSize() {
    // The flag sits on a shared size object, so this getter has a side effect even when it goes on
    // to return LARGE.
    IronSourceBannerSize::SMART.SetAdaptive(true);
    switch (Instance().BannerSize) {
        case BannerSizes::LARGE:
            return IronSourceBannerSize::LARGE;
        case BannerSizes::RECTANGLE:
            return IronSourceBannerSize::RECTANGLE;
        case BannerSizes::BANNER:
            return IronSourceBannerSize::BANNER;
        case BannerSizes::SMART:
            break;
    }
    // SMART and numbers without an enumerator meet here: a banner row that was reset has size 0,
    // which no case matches.
    return IronSourceBannerSize::SMART;
}
KeshSettings::IronSourceBannerPosition KeshSettings::GetBannerPosition() {
    return Instance().BannerPosition;
}
KeshSettings::AdPosition KeshSettings::GetMRECBannerPosition() {
    return Instance().MRECPosition;
}

bool KeshSettings::EnableIconAd() {
    return Instance().enableIconAd;
}
bool KeshSettings::EnableBannerAd() {
    return Instance().enableBannerAd;
}
bool KeshSettings::EnableInterstitialAd() {
    return Instance().enableInterstitialAd;
}
bool KeshSettings::EnableIntersitialVideoAd() {
    return Instance().enableIntersitialVideoAd;
}
bool KeshSettings::EnableVideoAd() {
    return Instance().enableVideoAd;
}
bool KeshSettings::EnableNativeAd() {
    return Instance().enableNativeAd;
}
bool KeshSettings::EnableNativeVideoAd() {
    return Instance().enableNativeVideoAd;
}

// ---- setters --------------------------------------------------------------------------------

void KeshSettings::SetBrand(Shared::Brands brand) {
    Instance().Brand = brand;
}
void KeshSettings::SetLogs(bool logs) {
    Instance().Logs = logs;
}
void KeshSettings::SetTestMode(bool test) {
    Instance().TestMode = test;
}
void KeshSettings::SetPlatform(Platforms platform) {
    // The mediation key and AdMob record follow at the next getter call. Banner size and position
    // are stored values and stay as they are until SetBannerValues runs again.
    Instance().Platform = platform;
}

// ---- build tooling --------------------------------------------------------------------------

void KeshSettings::OverrideMediationKeys(const std::vector<Shared::MediationData>& data) {
    KeshSettings& s = Instance();
    // Platforms absent from the list keep their keys, and other platform texts, "UDP" included,
    // are skipped. When a platform appears twice the later entry wins, and an empty key overwrites
    // like any other.
    for (const Shared::MediationData& entry : data) {
        if (entry.Platform == "Google") {
            s.MEDKEY_Google = entry.MediationKey;
        } else if (entry.Platform == "Amazon") {
            s.MEDKEY_Amazon = entry.MediationKey;
        } else if (entry.Platform == "Apple") {
            s.MEDKEY_Apple = entry.MediationKey;
        }
    }
}

void KeshSettings::SetBuildTimeParameters(std::string signature, Shared::Brands brand,
                                          Platforms platform, const std::string& buildStage) {
    KeshSettings& s = Instance();
    s.UserSignature = std::move(signature);
    s.Brand = brand;
    s.Platform = platform;
    // The comparison is exact, so "Testing" leaves the three switches alone while the signature,
    // brand and platform above are still replaced.
    if (buildStage == "testing" || buildStage == "production") {
        const bool testing = buildStage == "testing";
        s.Logs = testing;
        s.Validation = testing;
        s.TestMode = testing;
    }
}

}  // namespace ZelvoInteractive::Plexa
