#pragma once
// The GameAnalytics back-end of the analytics fan-out: the mediation core adds it during its
// start-up and forwards the game's progress events and the house ads' display and click
// events to it. Each event goes to the analytics client (platform/analytics) and writes one
// log line through SharedUtils::ShowMessage_Kesh. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/ironsource/IronSourceTypes.h"
#include "src/shared/AdTypes.h"

namespace ZelvoInteractive::Plexa {

class Kesh_GameAnalytics : public Engine::Component {
  public:
    // Starts the analytics client, whose keys the identifier exchange put into its settings.
    void InitializeAnalytics();

    void SceneLoadEvent(std::string_view LevelName);
    void SceneLoadEvent(std::string_view LevelName, std::string_view LevelIndex);
    void LevelStartEvent(std::string_view level);
    void LevelWinEvent(std::string_view level);
    void LevelFailedEvent(std::string_view level);
    void CrossPromoAdDisplayed(Shared::AdTypes adType, std::string_view ApplicationName);
    void CrossPromoAdClicked(Shared::AdTypes adType, std::string_view ApplicationName);

    // Subscribes the analytics client to the mediation network's impression-level revenue:
    // from then on every impression the network reports is recorded as an impression event
    // (sdkName "ironsource", the ad unit, the filling network, the country and the revenue)
    // with one log line. A second call keeps the one subscription; it ends with this
    // component. Nothing in the game calls it: a build that wants the revenue data does.
    void StartILRD();

  private:
    void CrossPromoAdEvent(Shared::AdTypes adType, std::string_view ApplicationName, bool clicked);
    void ImpressionEvent(const Platform::IronSource::IronSourceImpressionData& impression);

    Engine::CallbackId ilrdHandler_ = 0;
};

}  // namespace ZelvoInteractive::Plexa
