#pragma once
// The on-screen controls of a hero's move set on a canvas of 1920x1080: the movement stick
// "Joystick" lower left, the look pad "Touchpad" over the right half, the buttons "Sprint",
// "Jump", "Fly" and "Aim" lower right, and the crosshair (hidden until the hero aims).
#include "engine/core/Runtime.h"

namespace Content::Playground {

struct PlaygroundControls {
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* crosshair = nullptr;
};

PlaygroundControls BuildControls(Engine::Runtime& runtime);

}  // namespace Content::Playground
