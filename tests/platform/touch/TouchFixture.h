#pragma once
// A canvas of 1920x1080 on a screen of the same size, with helpers to place touch controls on
// it and to put fingers on them through the input service, as a player would.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Touch::Testing {

constexpr float kFrame = 1.0f / 60.0f;

struct TouchScene {
    Engine::Runtime runtime;
    Engine::Input& input = runtime.Service<Engine::Input>();
    TouchControls& controls = runtime.Service<TouchControls>();
    Engine::SceneObject* canvas = MakeCanvas();

    Engine::SceneObject* MakeCanvas() {
        Engine::SceneObject* object = runtime.CreateObject("ControlsCanvas");
        object->AddComponent<Engine::Canvas>();
        return object;
    }

    // A control of `size` pixels centred at `centre` of the canvas, with an image that
    // catches fingers.
    template <class Control>
    Control* Add(const std::string& name, Engine::Vector2 centre,
                 Engine::Vector2 size = {200, 200}) {
        Engine::SceneObject* object = runtime.CreateObject(name, canvas);
        object->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, centre, size);
        object->AddComponent<Engine::Picture>();
        return object->AddComponent<Control>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kFrame);
    }
};

}  // namespace Platform::Touch::Testing
