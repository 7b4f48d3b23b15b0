/*
 * Builds the touch controls for a hero scene on a single canvas. ControlObject lays out a tinted
 * rectangle, ActionButton turns one into a captioned touch button, and BuildControls arranges the
 * full set, where creation order decides which control lies on top. It hands back just the canvas
 * and the crosshair; the playground's look component reads the pad through the touch service under
 * the name "Touchpad".
 */
#include "content/playground/PlaygroundControls.h"

#include <string>

#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"

namespace Content::Playground {
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

SceneObject* ControlObject(Engine::Runtime& runtime, SceneObject* canvas, std::string name,
                           Vector2 anchor, Vector2 centre, Vector2 size, Color color) {
    SceneObject* object = runtime.CreateObject(std::move(name), canvas);
    object->AddComponent<Engine::InterfaceRect>()->Place(anchor, centre, size);
    object->AddComponent<Engine::Picture>()->SetColor(color);
    return object;
}

SceneObject* ActionButton(Engine::Runtime& runtime, SceneObject* canvas, std::string name,
                          Vector2 anchor, Vector2 centre, Vector2 size, float labelSize) {
    // The name is copied here because the caption below still needs it; the move has to stay at
    // its last use.
    SceneObject* object =
        ControlObject(runtime, canvas, name, anchor, centre, size, {1, 1, 1, 0.35f});
    object->AddComponent<Platform::Touch::TouchButton>();
    SceneObject* label = runtime.CreateObject("Label", object);
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText(std::move(name));
    text->SetFontSize(labelSize);
    text->SetColor(Color::White());
    text->SetCatchesPointer(false);
    return object;
}

PlaygroundControls BuildControls(Engine::Runtime& runtime) {
    PlaygroundControls controls;
    controls.canvas = runtime.CreateObject("ControlsCanvas");
    controls.canvas->AddComponent<Engine::Canvas>();
    // The pad first, so the buttons drawn after it lie on top of it and take their touches.
    ControlObject(runtime, controls.canvas, "Touchpad", {1, 0.5f}, {-480, 0}, {960, 1080},
                  {1, 1, 1, 0})
        ->AddComponent<Platform::Touch::TouchPad>();
    // The radius is half the image's 300, so the stick's travel ends at the image's edge.
    ControlObject(runtime, controls.canvas, "Joystick", {0, 0}, {250, 250}, {300, 300},
                  {1, 1, 1, 0.25f})
        ->AddComponent<Platform::Touch::TouchStick>()
        ->radius = 150;
    // Four buttons of the default 150, set 180 apart, form a block of two by two with gaps of 30.
    // All lie within the pad's area.
    ActionButton(runtime, controls.canvas, "Sprint", {1, 0}, {-150, 150});
    ActionButton(runtime, controls.canvas, "Jump", {1, 0}, {-330, 150});
    ActionButton(runtime, controls.canvas, "Fly", {1, 0}, {-150, 330});
    ActionButton(runtime, controls.canvas, "Aim", {1, 0}, {-330, 330});
    controls.crosshair = ControlObject(runtime, controls.canvas, "CrossHair", {0.5f, 0.5f}, {0, 0},
                                       {40, 40}, {1, 0, 0, 1});
    // The crosshair is drawn after the pad and, at 1920 wide, its right half overlaps the pad's
    // left edge at 960, so it must let touches through.
    controls.crosshair->GetComponent<Engine::Picture>()->SetCatchesPointer(false);
    return controls;
}

}  // namespace Content::Playground
