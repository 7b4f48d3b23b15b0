/*
 * Plays the part of an ad network inside the game, with placeholder objects for ads and timers for
 * its delays. Calls mostly change state flags and queue an action through After; RaiseDue runs the
 * due actions in the input phase, and those raise most of the events. Initialisation has to
 * complete before ads can load. Interstitials and rewarded videos share one full-screen view, so
 * only one can be open at a time, while the banner has its own view. Tickets let a queued action
 * notice that the banner load or video it belonged to has been superseded.
 */
#include "platform/ironsource/IronSourceAgent.h"

#include <cassert>
#include <string>

#include "engine/core/Resources.h"
#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"
#include "platform/adplaceholder/AdPlaceholder.h"

namespace Platform::IronSource {
namespace {

constexpr const char* kLogPrefix = "IronSource substitute: ";
// What the substitute says of itself in every ad's information.
constexpr const char* kNetworkName = "substitute";
constexpr const char* kEncryptedCpm = "c3Vic3RpdHV0ZQ";
constexpr const char* kCountry = "ZZ";  // the code for "unknown region"

void Say(const std::string& message) {
    Engine::Log::Info(kLogPrefix + message);
}

// A missing resource leaves the defaults in place. If the text cannot be read, a fresh object is
// returned, so no values from a partly read record are kept.
SubstituteSettings LoadSettings(Engine::Runtime& runtime) {
    SubstituteSettings settings;
    const char* path = SubstituteSettings::kResourcePath;
    if (!runtime.Resources().Has(path)) return settings;  // the defaults fill everything
    auto text = runtime.Resources().Load<Engine::TextResource>(path);
    std::string error;
    if (text && !Engine::ReadJson(text->text, settings, &error)) {
        Engine::Log::Error(std::string("The substitute ad network settings \"") + path +
                           "\" are not a JSON object (" + error + "); the defaults are used");
        return SubstituteSettings();
    }
    return Validated(settings);
}

}  // namespace

IronSourceAgent::IronSourceAgent(Engine::Runtime& runtime) : runtime_(runtime) {
    // This hook is what moves the agent forward: queued completions and events wait until it runs.
    runtime.AddPhaseHook(Engine::FramePhase::Input, [this] { RaiseDue(); });
}

IronSourceAgent& IronSourceAgent::Agent() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    assert(runtime && "the mediation network needs a running runtime");
    return runtime->Service<IronSourceAgent>();
}

// ---- configuration ------------------------------------------------------------------------

const SubstituteSettings& IronSourceAgent::Settings() {
    // Settings are loaded on first use, so a Configure call made earlier keeps the resource from
    // being read at all. A fill chosen through SetFill is applied on top.
    if (!settings_) {
        settings_ = LoadSettings(runtime_);
        if (fillOverride_) settings_->fill = AdFillName(*fillOverride_);
    }
    return *settings_;
}

// Replaces all settings, except that a fill set through SetFill still wins over the one given
// here.
void IronSourceAgent::Configure(SubstituteSettings settings) {
    settings_ = Validated(std::move(settings));
    if (fillOverride_) settings_->fill = AdFillName(*fillOverride_);
}

// The choice is remembered separately, so it can be made before the settings are loaded without
// forcing the load.
void IronSourceAgent::SetFill(AdFill fill) {
    fillOverride_ = fill;
    if (settings_) settings_->fill = AdFillName(fill);
}

// A fill name that cannot be parsed counts as All.
AdFill IronSourceAgent::Fill() {
    return ParseAdFill(Settings().fill).value_or(AdFill::All);
}

// ---- the event queue ----------------------------------------------------------------------

void IronSourceAgent::After(float seconds, Action action) {
    // Delays are in real seconds rather than game time. Even a delay of 0 goes through the queue,
    // so listeners are not called from inside the request itself.
    pending_.At(runtime_.GetTime().realTime + seconds, std::move(action));
}

void IronSourceAgent::RaiseDue() {
    pending_.RunDue(runtime_.GetTime().realTime);
}

// Returns true when the caller has to stop, after logging which operation came too early.
bool IronSourceAgent::Refused(const char* operation) {
    if (initialized_) return false;
    Say(std::string(operation) + " called before the initialisation completed; ignored");
    return true;
}

IronSourceAdInfo IronSourceAgent::Info(const char* adUnit) const {
    return {adUnit, kNetworkName, kEncryptedCpm, kCountry};
}

void IronSourceAgent::RaiseImpression(const IronSourceAdInfo& info) {
    ImpressionSuccess.Invoke(
        {info.adUnit, info.adNetwork, info.country, Settings().impressionRevenue});
}

// Clears the caller's reference as well, so the view counts as gone at once, whenever the object
// itself is taken down.
void IronSourceAgent::RemoveView(Engine::Ref<Engine::SceneObject>& view) {
    if (Engine::SceneObject* object = view.Get()) runtime_.Destroy(object);
    view = nullptr;
}

// ---- start-up -----------------------------------------------------------------------------

void IronSourceAgent::setConsent(bool consent) {
    consent_ = consent;
    Say(std::string("consent ") + (consent ? "given" : "not given"));
}

void IronSourceAgent::setMetaData(const std::string& key, const std::string& value) {
    metaData_.emplace_back(key, value);
    Say("meta data " + key + " = " + value);
}

void IronSourceAgent::validateIntegration() {
    integrationValidated_ = true;
    Say("integration validated: the substitute network needs no adapters");
}

// A repeated call while the first is still pending only replaces the app key. One made after
// completion waits out the delay and raises the completion event again, but does not start another
// rewarded load.
void IronSourceAgent::init(const std::string& appKey) {
    appKey_ = appKey;
    Say("initialising");
    if (initStarted_ && !initialized_) return;  // the first init's completion is on its way
    initStarted_ = true;
    After(Settings().initDelay, [this] {
        // Read before the flag is set, since afterwards a first completion could not be told from
        // a repeated one.
        const bool first = !initialized_;
        initialized_ = true;
        Say("initialisation completed");
        InitializationCompleted.Invoke();
        // The network keeps a rewarded video loaded by itself from the start.
        if (first) LoadRewarded();
    });
}

void IronSourceAgent::launchTestSuite() {
    if (Refused("launchTestSuite")) return;
    testSuiteLaunched_ = true;
    Say("test suite launched");
}

void IronSourceAgent::onApplicationPause(bool paused) {
    paused_ = paused;
    Say(paused ? "app paused" : "app resumed");
}

// ---- banner -------------------------------------------------------------------------------

void IronSourceAgent::loadBanner(const IronSourceBannerSize& size,
                                 IronSourceBannerPosition position) {
    // Each load takes a new number, which makes earlier pending loads stale. If load 1 is still
    // waiting when load 2 starts, the counter is 2 and the completion carrying 1 does nothing.
    const unsigned ticket = ++bannerTicket_;
    // A new load replaces the banner there was.
    bannerLoaded_ = false;
    RemoveView(bannerView_);
    bannerPosition_ = position;
    if (!initialized_) {
        Say("loadBanner called before the initialisation completed");
        // The failure is reported through the queue like any other load result, and is dropped if
        // another load has begun by then.
        After(0, [this, ticket] {
            if (ticket != bannerTicket_) return;
            BannerLoadFailed.Invoke({508, "The network is not initialised"});
        });
        return;
    }
    Say("loading a " + size.Description() + (size.IsAdaptive() ? " (adaptive)" : "") + " banner");
    After(Settings().bannerLoadDelay, [this, ticket] { CompleteBannerLoad(ticket); });
}

void IronSourceAgent::CompleteBannerLoad(unsigned ticket) {
    if (ticket != bannerTicket_) return;  // a later load replaced this one
    // The fill is read when the load completes, not when it is requested, so a change made during
    // the delay decides the outcome.
    const AdFill fill = Fill();
    if (fill == AdFill::None || fill == AdFill::NoBanner) {
        BannerLoadFailed.Invoke({509, "No ads to show"});
        return;
    }
    bannerLoaded_ = true;
    BannerLoaded.Invoke(Info("banner"));
}

// Needs a completed load and uses the position given with it. Calling it again while the banner is
// on screen adds neither a second view nor another impression.
void IronSourceAgent::displayBanner() {
    if (!bannerLoaded_) {
        Say("displayBanner: no banner is loaded");
        return;
    }
    if (bannerView_.Get()) return;  // already on screen
    PlaceholderDef def;
    def.objectName = "AdPlaceholder (Banner)";
    def.caption = "Banner ad (substitute network)";
    def.layout = bannerPosition_ == IronSourceBannerPosition::TOP ? PlaceholderLayout::TopStrip
                                                                  : PlaceholderLayout::BottomStrip;
    bannerView_ = ShowAdPlaceholder(runtime_, std::move(def));
    // The view already exists here; only the presented event and the impression wait for the
    // queue, in that order.
    After(0, [this] {
        const IronSourceAdInfo info = Info("banner");
        BannerScreenPresented.Invoke(info);
        RaiseImpression(info);
    });
}

void IronSourceAgent::hideBanner() {
    // The banner stays loaded, so the next display shows it again without a load.
    RemoveView(bannerView_);
}

bool IronSourceAgent::IsBannerDisplayed() const {
    return bannerView_.Get() != nullptr;
}

// ---- interstitial -------------------------------------------------------------------------

void IronSourceAgent::loadInterstitial() {
    if (Refused("loadInterstitial")) return;
    if (interstitialLoading_) return;  // the running load answers this request too
    interstitialLoading_ = true;
    // The loading flag is cleared before the outcome is known, so a request made after a load
    // without a fill can start a new one.
    After(Settings().interstitialLoadDelay, [this] {
        interstitialLoading_ = false;
        const AdFill fill = Fill();
        // Without a fill the interstitial simply never arrives.
        if (fill == AdFill::None || fill == AdFill::NoInterstitial) {
            Say("no interstitial to fill");
            return;
        }
        interstitialReady_ = true;
        InterstitialReady.Invoke(Info("interstitial"));
    });
}

void IronSourceAgent::showInterstitial() {
    if (!interstitialReady_) {
        Say("showInterstitial: no interstitial is loaded");
        return;
    }
    // The opening flag covers the delay between an accepted show and the moment its view exists;
    // without it a second ad could be accepted in that gap.
    if (opening_ || fullScreenView_.Get()) {
        Say("showInterstitial: another ad is on screen");
        return;
    }
    // Showing uses up the loaded interstitial, so the next show needs another load.
    interstitialReady_ = false;
    opening_ = true;
    After(Settings().openDelay, [this] { OpenInterstitial(); });
}

// The view and its kind are set before the events are raised, so a listener that asks what is
// shown gets the interstitial.
void IronSourceAgent::OpenInterstitial() {
    opening_ = false;
    PlaceholderDef def;
    def.objectName = "AdPlaceholder (Interstitial)";
    def.caption = "Interstitial ad (substitute network)";
    def.onClose = [this] { CloseInterstitial(); };
    fullScreenView_ = ShowAdPlaceholder(runtime_, std::move(def));
    fullScreenKind_ = ShownAd::Interstitial;
    const IronSourceAdInfo info = Info("interstitial");
    InterstitialOpened.Invoke(info);
    RaiseImpression(info);
}

void IronSourceAgent::CloseInterstitial() {
    // Makes a repeated close, or one that arrives while a different kind is shown, do nothing.
    if (fullScreenKind_ != ShownAd::Interstitial) return;
    RemoveView(fullScreenView_);
    fullScreenKind_ = ShownAd::None;
    // Raised from the queue, by which time the view is removed and the kind reset, so a listener
    // finds no interstitial from this close still on screen.
    After(0, [this] { InterstitialClosed.Invoke(Info("interstitial")); });
}

// ---- rewarded video -----------------------------------------------------------------------

void IronSourceAgent::LoadRewarded() {
    // At most one rewarded video is loading or waiting at a time, so extra calls are harmless.
    if (rewardedLoading_ || rewardedAvailable_) return;
    rewardedLoading_ = true;
    After(Settings().rewardedLoadDelay, [this] {
        rewardedLoading_ = false;
        // Only None withholds rewarded videos; the fills that leave out banners or interstitials
        // still deliver them.
        if (Fill() == AdFill::None) {
            RewardedUnavailable.Invoke();
            return;
        }
        rewardedAvailable_ = true;
        RewardedAvailable.Invoke(Info("rewarded_video"));
    });
}

void IronSourceAgent::showRewardedVideo() {
    if (!rewardedAvailable_) {
        Say("showRewardedVideo: no rewarded video is available");
        return;
    }
    if (opening_ || fullScreenView_.Get()) {
        Say("showRewardedVideo: another ad is on screen");
        return;
    }
    rewardedAvailable_ = false;
    opening_ = true;
    After(Settings().openDelay, [this] { OpenRewarded(); });
}

void IronSourceAgent::OpenRewarded() {
    opening_ = false;
    // The number ties the reward timer started below to this one showing.
    const unsigned ticket = ++rewardedTicket_;
    rewardGranted_ = false;
    PlaceholderDef def;
    def.objectName = "AdPlaceholder (Rewarded Video)";
    def.caption = "Rewarded video (substitute network)";
    def.onClose = [this] { CloseRewarded(); };
    fullScreenView_ = ShowAdPlaceholder(runtime_, std::move(def));
    fullScreenKind_ = ShownAd::RewardedVideo;
    const IronSourceAdInfo info = Info("rewarded_video");
    RewardedOpened.Invoke(info);
    RaiseImpression(info);
    // The length counts from the opening, in real time. The video stays on screen after the reward
    // until it is closed.
    After(Settings().rewardedLength, [this, ticket] { GrantReward(ticket); });
}

void IronSourceAgent::GrantReward(unsigned ticket) {
    // A video closed before its end, or a later video, earns nothing from this timer.
    if (ticket != rewardedTicket_ || fullScreenKind_ != ShownAd::RewardedVideo) return;
    // Set before the event is raised, so closing the video from a listener already counts as a
    // rewarded close.
    rewardGranted_ = true;
    if (Engine::SceneObject* view = fullScreenView_.Get()) {
        SetAdPlaceholderCaption(*view, "Reward granted: close the video");
    }
    Rewarded.Invoke({"DefaultRewardedVideo", "Virtual Item", 1}, Info("rewarded_video"));
}

void IronSourceAgent::CloseRewarded() {
    if (fullScreenKind_ != ShownAd::RewardedVideo) return;
    if (!rewardGranted_) Say("rewarded video closed before its end; no reward");
    RemoveView(fullScreenView_);
    fullScreenKind_ = ShownAd::None;
    // Makes the reward timer of the closed video stale, so it cannot pay out during a later one.
    ++rewardedTicket_;
    // The stock was used up when the show was accepted, so this starts loading the next video.
    LoadRewarded();
}

// The stored kind only counts while the view exists; if the view object has gone some other way,
// the answer is None.
ShownAd IronSourceAgent::Shown() const {
    return fullScreenView_.Get() ? fullScreenKind_ : ShownAd::None;
}

}  // namespace Platform::IronSource
