#pragma once
// A small interface scene for the interface tests: one canvas of 1920x1080 and helpers that
// place boxes on it by their corners.
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"

namespace Engine::Testing {

// An object under `parent` whose rectangle runs from `min` to `max`, measured from the
// parent's lower-left corner.
inline SceneObject* Box(SceneObject* parent, const std::string& name, Vector2 min, Vector2 max) {
    SceneObject* object = parent->GetRuntime().CreateObject(name, parent);
    object->AddComponent<InterfaceRect>()->SetAnchors({0, 0}, {0, 0});
    object->GetComponent<InterfaceRect>()->SetOffsets(min, max);
    return object;
}

// A button that counts its clicks.
struct CountedButton {
    SceneObject* object;
    Button* button;
    int clicks = 0;
};

class InterfaceTest : public ::testing::Test {
  protected:
    InterfaceTest() {
        canvasObject = runtime.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    CountedButton& AddButton(SceneObject* parent, const std::string& name, Vector2 min,
                             Vector2 max) {
        auto& added = buttons_.emplace_back();
        added.object = Box(parent, name, min, max);
        added.button = added.object->AddComponent<Button>();
        added.button->AddClickHandler([&added] { ++added.clicks; });
        return added;
    }

    InterfaceSystem& Interface() { return runtime.Service<InterfaceSystem>(); }

    // A full press at a point of the canvas (which, at the default screen size, is also the
    // screen point).
    Selectable* Tap(Vector2 point, int pointer = 0) {
        Interface().PointerDown(pointer, point);
        return Interface().PointerUp(pointer, point);
    }

    Runtime runtime;
    SceneObject* canvasObject;
    Canvas* canvas;

  private:
    std::deque<CountedButton> buttons_;  // stable addresses for the click counters
};

}  // namespace Engine::Testing
