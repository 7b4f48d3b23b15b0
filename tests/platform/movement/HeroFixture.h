#pragma once
// A hero on a floor of 100 x 100 m with a camera behind it looking along +z, and the touch
// controls its movement controller reads: the stick and the sprint, jump, fly and aim buttons.
#include <algorithm>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "platform/movement/AimBehaviour.h"
#include "platform/movement/FlyBehaviour.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"
#include "tests/platform/touch/TouchFixture.h"

namespace Platform::Movement::Testing {

using Engine::SceneObject;
using Engine::Vector3;

struct HeroScene : Touch::Testing::TouchScene {
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    SceneObject* camera = MakeCamera();
    SceneObject* hero = runtime.CreateObject("Hero");
    MovementController* controller = MakeController();
    MoveBehaviour* move = hero->AddComponent<MoveBehaviour>();
    FlyBehaviour* fly = hero->AddComponent<FlyBehaviour>();
    AimBehaviour* aim = hero->AddComponent<AimBehaviour>();
    SceneObject* crosshair = runtime.CreateObject("CrossHair", canvas);

    HeroScene() {
        Add<Touch::TouchStick>("Joystick", {300, 300}, {300, 300});
        Add<Touch::TouchButton>("Sprint", {1700, 200});
        Add<Touch::TouchButton>("Jump", {1700, 500});
        Add<Touch::TouchButton>("Fly", {1400, 200});
        Add<Touch::TouchButton>("Aim", {1400, 500});
        aim->crosshair = crosshair;
        Step();  // everything starts and registers
    }

    SceneObject* Box(const std::string& name, Vector3 centre, Vector3 size) {
        SceneObject* box = runtime.CreateObject(name);
        box->transform.SetPosition(centre);
        box->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return box;
    }

    SceneObject* MakeCamera() {
        SceneObject* object = runtime.CreateObject("Camera");
        object->transform.SetPosition({0, 3, -6});
        object->AddComponent<Engine::Camera>();
        return object;
    }

    MovementController* MakeController() {
        hero->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
        return hero->AddComponent<MovementController>();
    }

    // Holds the stick at (x, y) for `seconds`, then lets go.
    void Stick(float x, float y, float seconds) {
        std::string error;
        controls.BeginAutomatedHold("Joystick", Engine::Vector2{x, y}, error);
        runtime.Advance(seconds, Touch::Testing::kFrame);
        controls.EndAutomatedHold();
        Step();
    }

    void Tap(const char* button) {
        std::string error;
        controls.BeginAutomatedHold(button, std::nullopt, error);
        Step();
        controls.EndAutomatedHold();
        Step();
    }

    // Holds `button` for `frames` frames; the highest the hero's feet were meanwhile.
    float HighestWhileHeld(const char* button, int frames) {
        std::string error;
        controls.BeginAutomatedHold(button, std::nullopt, error);
        float highest = Feet().y;
        for (int i = 0; i < frames; ++i) {
            Step();
            highest = std::max(highest, Feet().y);
        }
        controls.EndAutomatedHold();
        return highest;
    }

    Vector3 Feet() const { return hero->transform.Position(); }
};

}  // namespace Platform::Movement::Testing
