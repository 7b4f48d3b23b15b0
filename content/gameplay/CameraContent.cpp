#include "content/gameplay/CameraContent.h"

#include <memory>
#include <string>

#include "content/gameplay-kit/InterfaceKit.h"
#include "engine/interface/Canvas.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/gameplay/CharacterChangeBehaviour.h"
#include "src/game/gameplay/CharacterChangeController.h"
#include "src/game/gameplay/RigCameraLook.h"
#include "src/game/gameplay/RigShakeCamera.h"

namespace Content::Gameplay {
namespace {

using Engine::SceneObject;

// A swipe across half the look pad (about 500 pixels in half a second) turns the camera half
// way round the hero, and a swipe up of the same length takes it from the top orbit to the
// bottom one (so dragging up looks up).
constexpr float kXLookSpeed = 200;
constexpr float kYLookSpeed = -1.2f;
// Above the kit's interface and the tutorial, like the pause menu.
constexpr int kHeroMenuSortOrder = 20;

void SteerCamera(GameController& game) {
    if (!game.followCamera) return;
    SceneObject& rig = game.followCamera->GetSceneObject();
    rig.AddComponent<RigShakeCamera>();
    auto* look = rig.AddComponent<RigCameraLook>();
    look->XLookSpeed = kXLookSpeed;
    look->YLookSpeed = kYLookSpeed;
}

// A flat, glowing pad beside the spawn point: walking onto it offers the hero menu.
void BuildHeadquartersPad(Engine::Runtime& runtime) {
    SceneObject* pad = runtime.CreateObject("HeadquartersPad");
    pad->SetTag("characterChanger");
    pad->transform.SetPosition({6, 0.05f, -10});
    pad->transform.SetLocalScale({3, 0.1f, 3});
    pad->AddComponent<Engine::MeshRenderer>(
        std::make_shared<Engine::Material>("HeadquartersPad", Engine::Color{0.1f, 0.8f, 1, 0.8f}),
        Engine::PrimitiveMesh::Cylinder);
    // Tall enough for a hero standing on it to be inside.
    auto* volume = pad->AddComponent<Engine::BoxCollider>();
    volume->SetSize({1, 20, 1});
    volume->SetTrigger(true);
}

SceneObject* BuildHeroMenu(Engine::Runtime& runtime) {
    SceneObject* canvas = runtime.CreateObject("HeroMenu");
    canvas->AddComponent<Engine::Canvas>()->SetSortOrder(kHeroMenuSortOrder);
    SceneObject* menu =
        GamePlayKit::ModalPanel(runtime, canvas, "CharacterChangerMenu", {0, 0, 0, 0.65f});
    SceneObject* title =
        GamePlayKit::PlacedObject(runtime, menu, "Title", {0.5f, 0.8f}, {0, 0}, {1200, 120});
    GamePlayKit::AddText(*title, "Choose your hero", 72);
    auto* chooser = menu->AddComponent<CharacterChangeController>();
    const Engine::Ref<CharacterChangeController> live = chooser;
    const char* names[] = {"Flying Hero", "Stealth Master", "Magnet Girl"};
    for (int32_t n = 0; n < 3; ++n) {
        GamePlayKit::AddButton(runtime, menu, "CharacterSelection" + std::to_string(n), names[n],
                               {0.5f, 0.4f}, {-420.0f + 420.0f * static_cast<float>(n), 0},
                               [live, n] {
                                   if (CharacterChangeController* c = live.Get())
                                       c->CharacterSelection(n);
                               });
    }
    menu->SetActive(false);
    return menu;
}

}  // namespace

void BuildCameraAndHeroSwitch(Engine::Runtime& runtime, GameController& game) {
    SteerCamera(game);
    BuildHeadquartersPad(runtime);
    SceneObject* menu = BuildHeroMenu(runtime);
    for (const GameController::ObjectRef* hero : {&game.aerion, &game.katanor, &game.Ferrano}) {
        if (!*hero) continue;
        auto* change = (*hero)->AddComponent<CharacterChangeBehaviour>();
        change->CharacterChangerMenu = menu;
        change->CharacterChangerButton = game.characterSelections;
    }
}

}  // namespace Content::Gameplay
