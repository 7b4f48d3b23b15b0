// The mediation core's start-up chain after consent: the identifier exchange, the network's
// start, and the network's events turned into the core's own.
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Http.h"
#include "platform/ironsource/IronSourceAgent.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Kesh_AdMob.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/monetisation/mediation/ServerAdIds.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Plexa {

using Platform::IronSource::IronSourceAdInfo;
using Platform::IronSource::IronSourceAgent;
using Shared::Platforms;
using Shared::SharedUtils;

namespace {

// The network's test application keys: one for Apple builds, one for the Android stores.
constexpr const char* kTestKeyApple = "0a1b2c3d";
constexpr const char* kTestKeyAndroid = "4e5f6a7b";

// The title is turned into a std::string first so that the chain of + joins text; two plain
// literals could not be added. Title "Banner Ad Loaded: " with network "x", eCPM "0.5" and country
// "US" gives "Banner Ad Loaded: Network '(x)' eCPM '(0.5)' Country '(US)'".
std::string Described(const char* title, const IronSourceAdInfo& info) {
    return std::string(title) + "Network '(" + info.adNetwork + ")' eCPM '(" + info.encryptedCPM +
           ")' Country '(" + info.country + ")'";
}

// setMetaData is given its values as text in this chain, so flags are spelled out as words.
const char* TrueOrFalse(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// Suspends at co_await until the request has finished, then goes on. Only the Applied outcome
// reaches InitializeMediation; each other outcome logs its message and ends the routine, so
// neither the network nor the house ads are started from here.
Engine::Routine Plexa::FetchMediationData() {
    SharedUtils::ShowMessage_Kesh("Fetching mediation data from server !");
    auto request = PostServerAdIdsRequest(GetRuntime().Service<Engine::HttpClient>(),
                                          Shared::ServerAddresses::Current().productServer);
    co_await request;
    // The result holds its message as its own string, so it stays valid after the request is
    // released on the next line.
    const ServerAdIdsResult result = ApplyServerAdIds(*request);
    request.reset();
    // Cleared before the switch so that the early returns below also leave no routine recorded as
    // running.
    fetchRoutine_ = 0;
    switch (result.outcome) {
        case ServerAdIdsOutcome::Applied:
            break;
        case ServerAdIdsOutcome::NoData:
            SharedUtils::ShowMessage_Kesh(result.message);
            co_return;
        case ServerAdIdsOutcome::RequestFailed:
        case ServerAdIdsOutcome::FailureReply:
        case ServerAdIdsOutcome::Unreadable:
            SharedUtils::ShowError_Kesh(result.message);
            co_return;
    }
    adTimer = KeshSettings::GetAdTimer();
    SharedUtils::ShowMessage_Kesh(result.message);
    // Test mode has to be set before InitializeMediation: ChooseMediationKey reads it to pick the
    // key, and OnSdkInitialized reads it to open the test suite.
    KeshSettings::SetTestMode(SharedUtils::TestAds);
    KeshSettings::SetLogs(SharedUtils::EnableLogs);
    InitializeMediation();
}

void Plexa::InitializeMediation() {
    IronSourceAgent& network = Network();
    ChooseMediationKey();
    // Reached with an empty key only outside test mode, as both test keys have text.
    if (MED_KEY.empty()) {
        isInitialized = false;
        SharedUtils::ShowError_Kesh(
            "Mediation key is empty. Aborting initialization to fetch ids first !");
    } else {
        // Consent, the completion handler and the audience flags all go in before init: the
        // network should start with the privacy choices known, and a completion raised early would
        // otherwise find no handler.
        SetGDPRConsent();
        SharedUtils::ShowMessage_Kesh("Initialization delegates subscribed.");
        SubscribeInitialization();
        PassConsentAndAudience();
        if (KeshSettings::GetValidation()) network.validateIntegration();
        network.init(MED_KEY);
        SubscribeAdEvents();
    }
    // The other networks start even without a key.
    SharedUtils::ShowMessage_Kesh("Initializing Additional Networks !");
    InitializeAdMob();
    SharedUtils::ShowMessage_Kesh("Initializing Analytics !");
    InitializeAnalytics();
    // Does nothing on a repeat run of the chain once the core holds a service.
    InitializeCrossPromo();
}

void Plexa::InitializeAdMob() {
    // An adapter already on the object (a chain that ran before) is the one; none is added.
    if (auto* existing = GetSceneObject().GetComponent<Kesh_AdMob>()) {
        // The adapter found is only stored. Initialize is called just for one added below, so a
        // repeat run does not start it twice.
        _AdMob = existing;
        return;
    }
    _AdMob = GetSceneObject().AddComponent<Kesh_AdMob>();
    _AdMob->Initialize();
}

// Google, Amazon and UDP builds share one key. In test mode the choice is only between Apple and
// the rest, so a platform number outside the known ones also gets the Android test key.
void Plexa::ChooseMediationKey() {
    const Platforms platform = KeshSettings::GetPlatform();
    const bool apple = platform == Platforms::Apple;
    const bool android = platform == Platforms::Google || platform == Platforms::Amazon ||
                         platform == Platforms::UDP;
    if (KeshSettings::GetTestMode()) {
        MED_KEY = apple ? kTestKeyApple : kTestKeyAndroid;
        // Must reach the network before init, which InitializeMediation calls later;
        // launchTestSuite in OnSdkInitialized depends on it.
        Network().setMetaData("is_test_suite", "enable");
    } else if (apple) {
        MED_KEY = KeshSettings::GetMediationKey_Apple();
    } else if (android) {
        MED_KEY = KeshSettings::GetMediationKey_Google();
    }
    // Any other platform number keeps the key there was.
}

// Sends one consent answer and one audience answer under the names the different ad networks use.
// For a child-directed project with consent, do_not_sell is "false", the child flags are "true",
// the AdMob rating is G and Pangle gets "1".
void Plexa::PassConsentAndAudience() {
    IronSourceAgent& network = Network();
    network.setConsent(ConsentGiven);
    // The opposite of consent: consent refused gives "true".
    network.setMetaData("do_not_sell", TrueOrFalse(!ConsentGiven));
    const bool child = KeshSettings::IsChildDirected();
    for (const char* key :
         {"is_child_directed", "is_deviceid_optout", "Google_Family_Self_Certified_SDKS",
          "AdColony_COPPA", "AdColony_APP_Child_Directed", "AppLovin_AgeRestrictedUser",
          "AdMob_TFCD", "AdMob_TFUA"}) {
        network.setMetaData(key, TrueOrFalse(child));
    }
    network.setMetaData("AdMob_MaxContentRating",
                        child ? "MAX_AD_CONTENT_RATING_G" : "MAX_AD_CONTENT_RATING_T");
    for (const char* key : {"Meta_Mixed_Audience", "Vungle_coppa", "Mintegral_COPPA"}) {
        network.setMetaData(key, TrueOrFalse(child));
    }
    // This key takes a digit, where the others take a word.
    network.setMetaData("Pangle_COPPA", child ? "1" : "0");
    network.setMetaData("UnityAds_coppa", TrueOrFalse(child));
    network.setMetaData("Facebook_IS_CacheFlag", "ALL");
}

// ---- the network's events -------------------------------------------------------------------

void Plexa::SubscribeInitialization() {
    IronSourceAgent& network = Network();
    // The completion handler removes itself when it runs; a chain that runs again before that
    // keeps the one already waiting.
    if (!network.InitializationCompleted.Contains(initHandler_)) {
        // The handler captures this, so Unsubscribe has to remove it if the core goes away before
        // the network has answered.
        initHandler_ = network.InitializationCompleted.Add([this] { OnSdkInitialized(); });
    }
}

// Runs once per subscription: it removes its own handler first, and a later run of the chain may
// then add a new one.
void Plexa::OnSdkInitialized() {
    SharedUtils::ShowMessage_Kesh("SDK initialization successful !");
    IronSourceAgent& network = Network();
    network.InitializationCompleted.Remove(initHandler_);
    initHandler_ = 0;
    // Set before the requests and before OnMediationInitialized, so listeners that check the flag
    // already see it true.
    isInitialized = true;
    if (KeshSettings::GetTestMode()) network.launchTestSuite();
    RequestBanner();
    RequestInterstitial();
    OnMediationInitialized.Invoke();
}

namespace {

// Adds a handler and returns a function that removes it. The events have different argument types,
// and this common form lets removers_ hold them all in one list. The event is captured by
// reference, so it must outlive the remover.
template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler handler) {
    const Engine::CallbackId id = event.Add(std::move(handler));
    return [&event, id] { event.Remove(id); };
}

}  // namespace

// Each handler updates the core's flag before it raises the core's event, so a listener that reads
// the flag sees the new state.
void Plexa::SubscribeAdEvents() {
    if (!removers_.empty()) return;  // subscribed by an earlier run of the chain
    IronSourceAgent& n = Network();
    using Info = const IronSourceAdInfo&;
    removers_.push_back(Subscribe(n.ImpressionSuccess, [](auto&) {}));
    removers_.push_back(Subscribe(n.BannerLoaded, [this](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Banner Ad Loaded: ", info));
        isBannerLoaded = true;
        OnBannerAdLoadEvent.Invoke();
    }));
    removers_.push_back(Subscribe(n.BannerScreenPresented, [](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Banner Ad Presented: ", info));
    }));
    removers_.push_back(
        Subscribe(n.BannerLoadFailed, [this](const Platform::IronSource::IronSourceError& error) {
            isBannerLoaded = false;
            SharedUtils::ShowMessage_Kesh("Banner Failed to load: " + error.ToString());
        }));
    removers_.push_back(Subscribe(n.InterstitialReady, [this](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Interstitial Ad Ready: ", info));
        isInterstitialLoaded = true;
        OnInterstitialAdReadyEvent.Invoke();
    }));
    removers_.push_back(Subscribe(n.InterstitialOpened, [this](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Interstitial Ad Opened: ", info));
        // An opened interstitial is used up, so the flag falls here and the next one is requested
        // while this one is still on screen. The timer is reset at opening too, not at closing.
        isInterstitialLoaded = false;
        ++ImpressionCount;
        ResetAdTimer();
        RequestInterstitial();
        OnInterstitialAdOpenEvent.Invoke();
    }));
    // Changes no flag, as opening has already cleared it. The lambda captures no this, so the
    // event it raises belongs to no single instance.
    removers_.push_back(Subscribe(n.InterstitialClosed, [](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Interstitial Ad Closed: ", info));
        OnInterstitialAdCloseEvent.Invoke();
    }));
    removers_.push_back(Subscribe(n.RewardedAvailable, [this](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Rewarded Ad Ready: ", info));
        isRewardedVideoAvailable = true;
        OnRewardedVideoLoadEvent.Invoke();
    }));
    removers_.push_back(Subscribe(n.RewardedOpened, [this](Info info) {
        SharedUtils::ShowMessage_Kesh(Described("Rewarded Ad Opened: ", info));
        // Unlike the interstitial, no new load is requested; the flag rises again when the network
        // reports RewardedAvailable.
        isRewardedVideoAvailable = false;
        OnRewardedVideoOpenEvent.Invoke();
    }));
    removers_.push_back(Subscribe(n.RewardedUnavailable, [this] {
        SharedUtils::ShowMessage_Kesh("Rewarded Ad is not available at the moment.");
        isRewardedVideoAvailable = false;
    }));
    // Completion is raised from the network's Rewarded event, not from opening, so a listener that
    // grants a reward does not do so for an ad merely opened. The placement is not passed on.
    removers_.push_back(
        Subscribe(n.Rewarded, [](const Platform::IronSource::IronSourcePlacement&, Info info) {
            SharedUtils::ShowMessage_Kesh(Described("Rewarded Ad Completed: ", info));
            OnRewardedVideoCompleteEvent.Invoke();
        }));
}

// The handlers capture this, so this has to run before the core is destroyed. Emptying removers_
// also lets a later SubscribeAdEvents subscribe again, since it returns early while the list holds
// anything.
void Plexa::Unsubscribe() {
    for (auto& remove : removers_)
        remove();
    removers_.clear();
    if (initHandler_) Network().InitializationCompleted.Remove(initHandler_);
    initHandler_ = 0;
}

}  // namespace ZelvoInteractive::Plexa
