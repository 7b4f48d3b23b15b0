/*
 * Lights the gameplay scene and gives it a main camera that trails a hero. BuildView copies the
 * players' objects into the camera's HeroViewCamera, whose LateUpdate goes through that list anew
 * each time, so switching heroes takes no more than changing which one is active.
 */
#include "content/gameplay-kit/GamePlayView.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderWorld.h"

namespace Content::GamePlayKit {

void HeroViewCamera::LateUpdate() {
    for (const auto& hero : heroes) {
        if (!hero || !hero->ActiveInHierarchy()) continue;
        // Aims at a point 1.2 above the feet; with the default offset the camera looks down 3.3
        // over a distance of 9, about 20 degrees.
        const Engine::Vector3 target = hero->transform.Position() + Engine::Vector3{0, 1.2f, 0};
        GetTransform().SetPosition(hero->transform.Position() + offset);
        GetTransform().LookAt(target);
        return;
    }
}

void BuildView(
    Engine::Runtime& runtime,
    const std::vector<ZelvoInteractive::Ostrel::Controllers::PlayerAttributesGameplay>& players) {
    Engine::SceneObject* sun = runtime.CreateObject("Sun");
    sun->transform.SetEulerAngles({50, -30, 0});
    sun->AddComponent<Engine::DirectionalLight>()->color = {1, 0.96f, 0.88f, 1};

    Engine::RenderSettings& look = runtime.Service<Engine::RenderWorld>().Settings();
    look.ambientColor = {0.38f, 0.40f, 0.46f, 1};
    look.fog = true;
    look.fogColor = {0.62f, 0.72f, 0.85f, 1};
    look.fogStart = 40;
    look.fogEnd = 220;

    Engine::SceneObject* view = runtime.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    auto* camera = view->AddComponent<Engine::Camera>();
    // The background matches the fog, which is complete at 220, so distant shapes fade out well
    // before the far clip at 400 could cut them.
    camera->clearColor = look.fogColor;
    camera->farClip = 400;
    auto* follow = view->AddComponent<HeroViewCamera>();
    for (const auto& player : players)
        follow->heroes.emplace_back(player.PlayerObject.Get());
    // Holds the view until LateUpdate first finds an active hero.
    view->transform.SetPosition(follow->offset);
}

}  // namespace Content::GamePlayKit
