// The mediation core's analytics fan-out: it adds the GameAnalytics back-end during its
// start-up and forwards the game's progress and house-ad events to every back-end it holds.
// The IronSource and Firebase back-ends are used only when one is on the core's object.
#include <string>

#include "engine/core/SceneObject.h"
#include "src/monetisation/mediation/Kesh_EmptyBackEnds.h"
#include "src/monetisation/mediation/Kesh_GameAnalytics.h"
#include "src/monetisation/mediation/Plexa.h"

namespace ZelvoInteractive::Plexa {

void Plexa::InitializeAnalytics() {
    // A back-end already on the object (a chain that ran before) is the one; none is added.
    if (auto* existing = GetSceneObject().GetComponent<Kesh_GameAnalytics>()) {
        _GameAnalytics = existing;
        return;
    }
    _GameAnalytics = GetSceneObject().AddComponent<Kesh_GameAnalytics>();
    _GameAnalytics->InitializeAnalytics();
}

namespace {

// The progress operations go to the three back-ends that have them.
template <class Call>
void ForEachProgressBackEnd(Kesh_GameAnalytics* analytics, const Engine::SceneObject& object,
                            Call call) {
    if (analytics) call(*analytics);
    if (auto* ironSource = object.GetComponent<Kesh_IronSourceAnalytics>()) call(*ironSource);
    if (auto* firebase = object.GetComponent<Kesh_Firebase>()) call(*firebase);
}

}  // namespace

void Plexa::SceneLoadEvent(std::string_view LevelName) {
    ForEachProgressBackEnd(_GameAnalytics.Get(), GetSceneObject(),
                           [&](auto& backEnd) { backEnd.SceneLoadEvent(LevelName); });
}

void Plexa::SceneLoadEvent(std::string_view LevelName, int32_t LevelIndex) {
    const std::string index = std::to_string(LevelIndex);
    ForEachProgressBackEnd(_GameAnalytics.Get(), GetSceneObject(),
                           [&](auto& backEnd) { backEnd.SceneLoadEvent(LevelName, index); });
}

void Plexa::LevelStartEvent(int32_t LevelIndex) {
    const std::string level = std::to_string(LevelIndex);
    ForEachProgressBackEnd(_GameAnalytics.Get(), GetSceneObject(),
                           [&](auto& backEnd) { backEnd.LevelStartEvent(level); });
}

void Plexa::LevelWinEvent(int32_t LevelIndex) {
    const std::string level = std::to_string(LevelIndex);
    ForEachProgressBackEnd(_GameAnalytics.Get(), GetSceneObject(),
                           [&](auto& backEnd) { backEnd.LevelWinEvent(level); });
}

void Plexa::LevelFailedEvent(int32_t LevelIndex) {
    const std::string level = std::to_string(LevelIndex);
    ForEachProgressBackEnd(_GameAnalytics.Get(), GetSceneObject(),
                           [&](auto& backEnd) { backEnd.LevelFailedEvent(level); });
}

// House-ad events go to GameAnalytics only (the table has no Firebase or IronSource column
// that does anything with them).
void Plexa::CrossPromoAdDisplayed(Shared::AdTypes adType, std::string_view ApplicationName) {
    if (_GameAnalytics) _GameAnalytics->CrossPromoAdDisplayed(adType, ApplicationName);
}

void Plexa::CrossPromoAdClicked(Shared::AdTypes adType, std::string_view ApplicationName) {
    if (_GameAnalytics) _GameAnalytics->CrossPromoAdClicked(adType, ApplicationName);
}

}  // namespace ZelvoInteractive::Plexa
