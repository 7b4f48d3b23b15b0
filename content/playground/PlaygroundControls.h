#pragma once
// The on-screen controls of a hero's move set on a canvas of 1920x1080: the movement stick
// "Joystick" lower left, the look pad "Touchpad" over the right half, the buttons "Sprint",
// "Jump", "Fly" and "Aim" lower right, and the crosshair (hidden until the hero aims).
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Content::Playground {

struct PlaygroundControls {
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* crosshair = nullptr;
};

PlaygroundControls BuildControls(Engine::Runtime& runtime);

// Building blocks of on-screen controls, shared with the gameplay scenes. A control's object
// is laid out on the canvas (its centre `centre` pixels from the `anchor` point) with a tinted
// image that catches fingers.
Engine::SceneObject* ControlObject(Engine::Runtime& runtime, Engine::SceneObject* canvas,
                                   std::string name, Engine::Vector2 anchor, Engine::Vector2 centre,
                                   Engine::Vector2 size, Engine::Color color);
// A touch button named `name`, labelled with its name in `labelSize` pixels.
Engine::SceneObject* ActionButton(Engine::Runtime& runtime, Engine::SceneObject* canvas,
                                  std::string name, Engine::Vector2 anchor, Engine::Vector2 centre,
                                  Engine::Vector2 size = {150, 150}, float labelSize = 30);

}  // namespace Content::Playground
