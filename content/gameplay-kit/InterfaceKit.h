#pragma once
// Building blocks of the gameplay interface: laid-out objects, panels, texts and buttons on a
// canvas of 1920x1080 canvas pixels (origin lower left).
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Content::GamePlayKit {

// An object of `size` whose centre sits `position` pixels from the `anchor` point of its
// parent (anchor (0.5, 0.5) is the parent's centre).
Engine::SceneObject* PlacedObject(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                  std::string name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size);

// A full-screen panel with a tinted backdrop that catches every touch, so nothing beneath it
// can be pressed while it shows.
Engine::SceneObject* ModalPanel(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                std::string name, Engine::Color backdrop);

// A text filling its object's rectangle.
Engine::Text* AddText(Engine::SceneObject& object, std::string text, float fontSize,
                      Engine::Color color = Engine::Color::White());

// A button whose object is `name` (named after the handler it calls, so scripts press it by
// name), with a label and one click handler.
Engine::Button* AddButton(Engine::Runtime& runtime, Engine::SceneObject* parent, std::string name,
                          std::string label, Engine::Vector2 anchor, Engine::Vector2 position,
                          std::function<void()> onClick);

}  // namespace Content::GamePlayKit
