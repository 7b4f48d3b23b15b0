#pragma once
// The analytics back-ends that do no work in this configuration: the mediation core forwards
// to the IronSource and Firebase ones only when one is on its object (nothing adds them), and
// the Meta and attribution ones have no operations at all. They keep their places so that a
// back-end can be switched on by adding its work here, without touching the callers.
#include <string_view>

#include "engine/core/Component.h"
#include "src/shared/AdTypes.h"

namespace ZelvoInteractive::Plexa {

class Kesh_IronSourceAnalytics : public Engine::Component {
  public:
    // Logs "Setting up IronSourceAnalytics !".
    void InitializeAnalytics();
    void SceneLoadEvent(std::string_view) {}
    void SceneLoadEvent(std::string_view, std::string_view) {}
    void LevelStartEvent(std::string_view) {}
    void LevelWinEvent(std::string_view) {}
    void LevelFailedEvent(std::string_view) {}
    void CrossPromoAdDisplayed(Shared::AdTypes, std::string_view) {}
    void CrossPromoAdClicked(Shared::AdTypes, std::string_view) {}
};

class Kesh_Firebase : public Engine::Component {
  public:
    // Never set: the Firebase client is not part of this configuration.
    bool isInitialized = false;
    void SceneLoadEvent(std::string_view) {}
    void SceneLoadEvent(std::string_view, std::string_view) {}
    void LevelStartEvent(std::string_view) {}
    void LevelWinEvent(std::string_view) {}
    void LevelFailedEvent(std::string_view) {}
};

class Kesh_Facebook : public Engine::Component {};
class Kesh_TenjinAttribution : public Engine::Component {};

}  // namespace ZelvoInteractive::Plexa
