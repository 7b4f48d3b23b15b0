#pragma once
// The house-ad views that show still images: the icon, the banner, the image interstitial
// and the native ad. The service fills them (ZelvoAdsShowing.cpp); each fill draws a new
// rating and reports one display.
#include <string>

#include "engine/core/Component.h"
#include "engine/interface/InterfaceRect.h"
#include "src/monetisation/crosspromo/ZelvoAdView.h"

namespace ZelvoInteractive::ZelvoAds {

// A small icon that the service refreshes every IconTime seconds of game time while it shows.
class ZelvoAdsIcon : public ZelvoAdView {
  public:
    IconData Components;
    // Seconds of game time between refreshes.
    float IconTime = 12;

    void CreateAd(ZelvoAds* zelvoAds, const std::string& name, const std::string& url);

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::ICON; }
    const Engine::Text* NameText() const override { return Components.Name.Get(); }
    const Engine::Text* RatingValueText() const override { return Components.RateStarsValue.Get(); }

  private:
    Engine::CallbackId download_ = 0;
    Engine::ScheduleId refresh_ = 0;
};

// A banner with the app's icon and a promo message; its close button (bound by its template)
// removes it until the next showing.
class ZelvoAdsBanner : public ZelvoAdView {
  public:
    ZelvoAdData Components;

    void CreateAd(std::shared_ptr<Engine::Resource> adIcon, const std::string& name,
                  const std::string& promo, const std::string& url);
    void CloseInterstitial();

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::BANNER; }
    const Engine::Text* NameText() const override { return Components.Name.Get(); }
    const Engine::Text* RatingValueText() const override { return Components.RateStarsValue.Get(); }

  private:
    Engine::CallbackId download_ = 0;
};

// A full-screen image ad whose close button unlocks after 5 s of real time.
class ZelvoAdsInterstitial : public ZelvoAdView {
  public:
    ZelvoAdData Components;
    float Timer = 0;
    bool adStarted = false;
    static constexpr float kCloseDelay = 5;

    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  ZelvoAds* zelvoAds);
    void CloseInterstitial();

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::INTERSTITIAL; }
    const Engine::Text* NameText() const override { return Components.Name.Get(); }
    const Engine::Text* RatingValueText() const override { return Components.RateStarsValue.Get(); }
    const Engine::Button* CloseButton() const override { return Components.CloseBtn.Get(); }

  private:
    Engine::Routine Countdown();

    Engine::CallbackId download_ = 0;
    Engine::CallbackId close_ = 0;
    Engine::RoutineId countdown_ = 0;
};

// An ad laid into the game's own screens, optionally at a given place.
class ZelvoAdsNative : public ZelvoAdView {
  public:
    ZelvoAdData Components;
    // The view's own rectangle, which a placed showing moves.
    Engine::Ref<Engine::InterfaceRect> NativeObject;

    void CreateAd(ZelvoAds* zelvoAds, const std::string& name, const std::string& promo,
                  const std::string& url);
    void CreateAdWithPosition(ZelvoAds* zelvoAds, float PosX, float PosY, const std::string& name,
                              const std::string& promo, const std::string& url);
    void BuildAd(const std::string& name, const std::string& promo, const std::string& url);

    Shared::AdTypes ReportedType() const override { return Shared::AdTypes::NATIVE; }
    const Engine::Text* NameText() const override { return Components.Name.Get(); }
    const Engine::Text* RatingValueText() const override { return Components.RateStarsValue.Get(); }

  private:
    Engine::CallbackId download_ = 0;
};

// Moves a view's rectangle so that its centre lies at (PosX, PosY) in its canvas's pixels.
void PlaceAt(Engine::InterfaceRect* rect, float PosX, float PosY);

}  // namespace ZelvoInteractive::ZelvoAds
