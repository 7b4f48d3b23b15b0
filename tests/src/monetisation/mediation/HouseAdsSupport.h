#pragma once
// A cross-promotion service for the core's tests: it starts when told, holds readiness flags
// the test sets, writes down every show and destroy it is asked for, and keeps an interstitial
// view "on screen" from its show until its destroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/monetisation/mediation/CrossPromoService.h"
#include "src/shared/EnumNames.h"

namespace MediationTest {

using ZelvoInteractive::Plexa::CrossPromoService;

class RecordingHouseAds : public CrossPromoService {
  public:
    void Initialize() override { ++initializeCalls; }
    // The service's own start finishing.
    void BecomeReady() { adsInitialized.Invoke(); }

    void ShowIconAd() override { calls.push_back("ShowIconAd"); }
    void ShowBannerAd() override { calls.push_back("ShowBannerAd"); }
    bool ShowInterstitialAd() override {
        calls.push_back("ShowInterstitialAd");
        if (viewsBuild) shown = ZelvoInteractive::Shared::AdTypes::INTERSTITIAL;
        return viewsBuild;
    }
    bool ShowInterstitialVideoAd() override {
        calls.push_back("ShowInterstitialVideoAd");
        if (viewsBuild) shown = ZelvoInteractive::Shared::AdTypes::INTERSTITIALVIDEO;
        return viewsBuild;
    }
    void ShowVideoAd() override { calls.push_back("ShowVideoAd"); }
    void ShowVideoWithPosition(float x, float y) override {
        calls.push_back("ShowVideoWithPosition(" + Number(x) + "," + Number(y) + ")");
    }
    void ShowNativeAd() override { calls.push_back("ShowNativeAd"); }
    void ShowNativeAdWithPosition(float x, float y) override {
        calls.push_back("ShowNativeAdWithPosition(" + Number(x) + "," + Number(y) + ")");
    }
    void ShowNativeVideoAd() override { calls.push_back("ShowNativeVideoAd"); }
    void DestroyAd(ZelvoInteractive::Shared::AdTypes adtype) override {
        calls.push_back("DestroyAd(" + ZelvoInteractive::Shared::NameOf(adtype) + ")");
        if (shown == adtype) shown = {};
    }
    bool IsAdShown(ZelvoInteractive::Shared::AdTypes adtype) const override {
        return shown == adtype;
    }

    Engine::Event<>& OnAdsInitialized() override { return adsInitialized; }
    Engine::Event<>& OnVideoAdReady() override { return videoReady; }

    // False stands for a view the service could not build (a missing file, no promo message).
    bool viewsBuild = true;
    int initializeCalls = 0;
    ZelvoInteractive::Shared::AdTypes shown{};
    std::vector<std::string> calls;
    Engine::Event<> adsInitialized;
    Engine::Event<> videoReady;

  private:
    static std::string Number(float value) { return std::to_string(static_cast<int>(value)); }
};

// Registers, for the current runtime, a factory that adds the recording service to the core's
// object; Service() is the one it added (null before the core's chain got there).
class HouseAdsRegistration {
  public:
    HouseAdsRegistration() {
        CrossPromoService::RegisterFactory([this](Engine::SceneObject& coreObject) {
            ++created;
            service_ = coreObject.AddComponent<RecordingHouseAds>();
            return service_;
        });
    }
    RecordingHouseAds* Service() const { return service_; }
    int created = 0;

  private:
    RecordingHouseAds* service_ = nullptr;
};

}  // namespace MediationTest
