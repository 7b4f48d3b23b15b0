/*
 * Answers ad loads and shows without a network. Each request is recorded, and its outcome goes as
 * a closure into the client's time-ordered queue, which the input phase drains. The client holds
 * the shared state (fill switch, delays, queue, request list), and the ad objects reach it through
 * Client(). Some closures hold their ad weakly, so that dropping it ends the work; others hold it
 * strongly, so that it lives to raise its events.
 */
#include "platform/admob/MobileAds.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/adplaceholder/AdPlaceholder.h"

namespace Platform::AdMob {
namespace {

// What every substitute impression earns: one tenth of a cent.
const AdValue kPaid{"USD", 1000};

// Turns the app's pause and resume into the client's app-state notifications.
class AppStateWatcher : public Engine::Component {
  public:
    void OnAppPause(bool paused) override {
        // Handlers run inside this callback; the notification does not pass through the delayed
        // queue.
        MobileAds::Client().NotifyAppState(paused ? AppState::Background : AppState::Foreground);
    }
};

}  // namespace

const char* NameOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MediumRectangle:
            return "MediumRectangle";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "AppOpen";
    }
    return "Unknown";
}

const char* NameOf(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

MobileAds::MobileAds(Engine::Runtime& runtime) : runtime_(runtime) {
    // The hook captures this, so the client must live as long as the runtime runs its phases.
    runtime.AddPhaseHook(Engine::FramePhase::Input, [this] { RaiseDue(); });
}

MobileAds& MobileAds::Client() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    assert(runtime && "the AdMob client needs a running runtime");
    return runtime->Service<MobileAds>();
}

void MobileAds::Initialize(std::function<void()> onComplete) {
    if (!watcher_) {
        Engine::SceneObject* watcher = runtime_.CreateObject("AdMob client");
        watcher->AddComponent<AppStateWatcher>();
        runtime_.MarkPersistent(watcher);
        watcher_ = watcher;
    }
    // Only the first call pays the init delay, 0.3 s unless configured; later ones are queued with
    // none.
    const float delay = initStarted_ ? 0.0f : timings_.initDelay;
    initStarted_ = true;
    After(delay, [this, done = std::move(onComplete)] {
        initialized_ = true;
        if (done) done();
    });
}

void MobileAds::After(float seconds, std::function<void()> action) {
    // At real time 10.0 a delay of 0.5 falls due in the first input phase at 10.5 or later. A zero
    // delay still waits for a RaiseDue, even when queued from inside one.
    pending_.At(runtime_.GetTime().realTime + seconds, std::move(action));
}

void MobileAds::RaiseDue() {
    pending_.RunDue(runtime_.GetTime().realTime);
}

void MobileAds::NoteRequest(AdFormat format, const std::string& unit, const AdRequest& request) {
    requests_.push_back({format, unit, request});
    Engine::Log::Info(std::string("AdMob substitute: loading ") + NameOf(format) + " for " + unit);
}

// ---- banner views ---------------------------------------------------------------------------

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    // Destruction is final: a later load is neither recorded nor answered.
    if (destroyed_) return;
    MobileAds& client = MobileAds::Client();
    client.NoteRequest(
        size_ == AdSize::MediumRectangle ? AdFormat::MediumRectangle : AdFormat::Banner, unit_,
        request);
    loading_ = true;
    // Until the new load is answered this also makes IsVisible() false, whatever Show() set.
    loaded_ = false;
    // The view must be owned by a shared_ptr. Otherwise this reference is empty and the load is
    // never answered.
    std::weak_ptr<BannerView> self = weak_from_this();
    // The fill switch is read at the request, so changing it during the delay does not affect this
    // load.
    client.After(client.Timings().loadDelay, [self, fills = client.Fills()] {
        const std::shared_ptr<BannerView> view = self.lock();
        // Two loads started before the first answer raise one event: the first closure clears
        // loading_ and the second stops here.
        if (!view || view->destroyed_ || !view->loading_) return;
        view->loading_ = false;
        if (!fills) {
            view->OnBannerAdLoadFailed.Invoke(AdError{"No fill."});
            return;
        }
        view->loaded_ = true;
        // A loaded view is on screen until hidden.
        view->visible_ = true;
        view->OnBannerAdLoaded.Invoke();
        // A loaded handler may destroy the view or start another load; both clear loaded_, and
        // then no payment is reported.
        if (view->loaded_ && !view->destroyed_) view->OnAdPaid.Invoke(kPaid);
    });
}

void BannerView::Destroy() {
    destroyed_ = true;
    loading_ = false;
    loaded_ = false;
    visible_ = false;
}

// ---- full-screen ads ------------------------------------------------------------------------

void FullScreenAd::Load(AdFormat format, const std::string& unit, const AdRequest& request,
                        LoadCallback done) {
    // No ad exists until the load fills, so a pending load cannot be cancelled. The callback is
    // called unchecked and must not be empty.
    MobileAds& client = MobileAds::Client();
    client.NoteRequest(format, unit, request);
    client.After(client.Timings().loadDelay,
                 [format, unit, fills = client.Fills(), done = std::move(done)] {
                     if (!fills) {
                         // The error lives only for the callback, which must copy what it wants to
                         // keep.
                         const AdError error{"No fill."};
                         done(nullptr, &error);
                         return;
                     }
                     done(std::make_shared<FullScreenAd>(format, unit), nullptr);
                 });
}

std::string FullScreenAd::ResponseInfo() const {
    return std::string("{ ResponseId: substitute-") + NameOf(format_) + ", AdUnit: " + unit_ +
           ", Adapter: substitute }";
}

void FullScreenAd::Show(std::function<void(const Reward&)> onReward) {
    if (!CanShowAd()) {
        MobileAds::Client().After(0, [self = shared_from_this()] {
            self->OnAdFullScreenContentFailed.Invoke(AdError{"The ad was shown already."});
        });
        return;
    }
    // Never reset, so each instance opens one panel at most; another showing needs another Load.
    shown_ = true;
    MobileAds& client = MobileAds::Client();
    PlaceholderDef def;
    def.objectName = std::string("AdPlaceholder (AdMob ") + NameOf(format_) + ")";
    def.caption = std::string(NameOf(format_)) + " ad (substitute AdMob)";
    // The close button keeps this closure, and a strong reference in it would hold the ad for as
    // long as the panel exists.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    def.onClose = [self] {
        if (const auto ad = self.lock()) ad->Close();
    };
    view_ = ShowAdPlaceholder(client.GetRuntime(), std::move(def));
    // The panel is already up when these events are raised. The strong reference keeps the ad
    // alive until then, even if the caller has dropped it.
    client.After(0, [ad = shared_from_this(), reward = std::move(onReward)] {
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
        ad->OnAdPaid.Invoke(kPaid);
        if (reward) reward(Reward{"coins", 1});
    });
}

void FullScreenAd::Close() {
    // A second close finds no panel and stops, so the closed event is queued once. It follows the
    // opened event even when both are due together, since ties run in queue order.
    if (!view_) return;
    MobileAds& client = MobileAds::Client();
    client.GetRuntime().Destroy(view_.Get());
    view_.Reset();
    client.After(0, [ad = shared_from_this()] { ad->OnAdFullScreenContentClosed.Invoke(); });
}

void FullScreenAd::Destroy() {
    destroyed_ = true;
    // Takes the panel down without a closed event, unlike Close().
    if (view_) {
        MobileAds::Client().GetRuntime().Destroy(view_.Get());
        view_.Reset();
    }
}

}  // namespace Platform::AdMob
