/*
 * Builds the common ground of the screens' scenes: a root canvas with a dark backdrop and a
 * heading. The caller gets the canvas back and adds its own component and controls to it, so this
 * has to run first in a screen's layout.
 */
#include "content/screens/ScreenLayout.h"

#include <utility>

#include "content/gameplay-kit/InterfaceKit.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"

namespace Content::Screens {

Engine::SceneObject* ScreenCanvas(Engine::Runtime& runtime, std::string name,
                                  const std::string& title) {
    Engine::SceneObject* canvas = runtime.CreateObject(std::move(name));
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* backdrop = runtime.CreateObject("Backdrop", canvas);
    backdrop->AddComponent<Engine::InterfaceRect>();
    auto* picture = backdrop->AddComponent<Engine::Picture>();
    picture->SetColor({0.08f, 0.1f, 0.16f, 1});
    // The backdrop is decoration only and leaves pointer presses to others.
    picture->SetCatchesPointer(false);
    Engine::SceneObject* heading =
        GamePlayKit::PlacedObject(runtime, canvas, "Title", {0.5f, 1}, {0, -90}, {1200, 110});
    GamePlayKit::AddText(*heading, title, 72, Engine::Color::White());
    return canvas;
}

}  // namespace Content::Screens
