#pragma once
// The AdMob client library's stand-in: no ad account and no traffic, but the operations the
// mediation library's AdMob adapter calls and the events it relies on, with a configurable
// fill and delays, and a plain placeholder panel (platform/adplaceholder) where a real client
// shows a full-screen ad.
//
//   MobileAds& ads = MobileAds::Client();
//   ads.Initialize([] { ... });                    // later, on a frame: initialised
//   auto view = std::make_shared<BannerView>(unit, AdSize::MediumRectangle, AdPosition::Bottom);
//   view->OnBannerAdLoaded.Add([] { ... });
//   view->LoadAd(request);                         // later: loaded, or failed without a fill
//   FullScreenAd::Load(AdFormat::AppOpen, unit, request, [](auto ad, const AdError* error) {});
//
// Every completion and event is raised on the main thread from the frame loop (the input
// phase), never from inside the call that caused it, and never before its delay of real time.
// Every request is written down with its extras (Requests()), for the state dump and tests.
// App-state notifications (AppStateChanged) follow the app's pause and resume.
// One client per runtime; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/adclock/DelayedActions.h"
#include "platform/admob/AdPosition.h"
#include "platform/services/PlatformServices.h"

namespace Platform::AdMob {

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
};
struct AdError {
    std::string message;
};
struct AdValue {
    std::string currencyCode;
    int64_t valueMicros = 0;
};
struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdSize { Banner, MediumRectangle, AnchoredAdaptive };
enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };
enum class AppState { Foreground, Background };
const char* NameOf(AdFormat format);
const char* NameOf(AppState state);

struct SubstituteTimings {
    float initDelay = 0.3f;
    float loadDelay = 0.5f;
};

class MobileAds : public Engine::RuntimeService {
  public:
    explicit MobileAds(Engine::Runtime& runtime);

    // The client of the current runtime.
    static MobileAds& Client();

    // Completion runs on a frame after the init delay; later calls complete at once (next
    // frame) without starting again.
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return initialized_; }

    // Whether loads fill (the game's --ads-fill none turns this off).
    void SetFill(bool fills) { fills_ = fills; }
    bool Fills() const { return fills_; }
    void Configure(SubstituteTimings timings) { timings_ = timings; }
    const SubstituteTimings& Timings() const { return timings_; }

    Engine::Event<AppState> AppStateChanged;

    struct Request {
        AdFormat format;
        std::string unit;
        AdRequest request;
    };
    const std::vector<Request>& Requests() const { return requests_; }

    // For the client's ad objects: queue an action for a later frame, note a request, and
    // whether an app-open ad covers the screen.
    void After(float seconds, std::function<void()> action);
    void NoteRequest(AdFormat format, const std::string& unit, const AdRequest& request);
    Engine::Runtime& GetRuntime() const { return runtime_; }
    void NotifyAppState(AppState state) { AppStateChanged.Invoke(state); }

  private:
    void RaiseDue();

    Engine::Runtime& runtime_;
    // Due by real time.
    DelayedActions pending_;
    bool initialized_ = false;
    bool initStarted_ = false;
    bool fills_ = true;
    SubstituteTimings timings_;
    std::vector<Request> requests_;
    Engine::Ref<Engine::SceneObject> watcher_;
};

// A banner or medium-rectangle view. It is visible from its load on until hidden, as the
// real one is; destroying it (or dropping the last reference) cancels a pending load.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::string unit, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void Destroy();

    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }
    bool IsVisible() const { return visible_ && loaded_; }
    const std::string& Unit() const { return unit_; }
    AdPosition Position() const { return position_; }

    Engine::Event<> OnBannerAdLoaded;
    Engine::Event<const AdError&> OnBannerAdLoadFailed;
    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<> OnAdFullScreenContentClosed;
    Engine::Event<const AdValue&> OnAdPaid;

  private:
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool loading_ = false;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

// An interstitial, rewarded or app-open ad: loaded through Load, shown once as a closable
// full-screen placeholder.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;
    // `done` gets the ad, or null and the error (no fill), on a later frame.
    static void Load(AdFormat format, const std::string& unit, const AdRequest& request,
                     LoadCallback done);

    FullScreenAd(AdFormat format, std::string unit) : format_(format), unit_(std::move(unit)) {}

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    // Opens the placeholder; a rewarded ad grants its reward when it opens.
    void Show(std::function<void(const Reward&)> onReward = {});
    void Destroy();
    bool IsOnScreen() const { return static_cast<bool>(view_); }
    std::string ResponseInfo() const;

    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<> OnAdFullScreenContentClosed;
    Engine::Event<const AdError&> OnAdFullScreenContentFailed;
    Engine::Event<> OnAdImpressionRecorded;
    Engine::Event<> OnAdClicked;
    Engine::Event<const AdValue&> OnAdPaid;

  private:
    void Close();

    AdFormat format_;
    std::string unit_;
    bool shown_ = false;
    bool destroyed_ = false;
    Engine::Ref<Engine::SceneObject> view_;
};

inline const bool kMobileAdsRegistered = RegisterPlatformService<MobileAds>(PlatformService::AdMob);

}  // namespace Platform::AdMob
