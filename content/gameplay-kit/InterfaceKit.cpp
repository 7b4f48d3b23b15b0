/*
 * Assembles interface objects out of a rectangle, a picture, a text and a button component.
 * PlacedObject gives an object a fixed place and size, while ModalPanel and button captions keep
 * the default rectangle, which stretches over the parent. AddButton combines the pieces: a placed,
 * coloured object that takes the click, with a child that shows the words.
 */
#include "content/gameplay-kit/InterfaceKit.h"

#include <utility>

#include "engine/interface/InterfaceRect.h"

namespace Content::GamePlayKit {

namespace {

// Centres of buttons side by side must be more than 320 apart; the hero menu spaces them by 420,
// which leaves gaps of 100.
constexpr Engine::Vector2 kButtonSize{320, 90};
constexpr Engine::Color kButtonColor{0.16f, 0.38f, 0.72f, 1};

}  // namespace

Engine::SceneObject* PlacedObject(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                  std::string name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size) {
    Engine::SceneObject* object = runtime.CreateObject(std::move(name), parent);
    object->AddComponent<Engine::InterfaceRect>()->Place(anchor, position, size);
    return object;
}

Engine::SceneObject* ModalPanel(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                std::string name, Engine::Color backdrop) {
    Engine::SceneObject* panel = runtime.CreateObject(std::move(name), parent);
    panel->AddComponent<Engine::InterfaceRect>();  // stretched over the whole canvas
    // Added after the panel's rectangle and before any content, which callers attach as children
    // of the returned object.
    panel->AddComponent<Engine::Picture>()->SetColor(backdrop);
    return panel;
}

Engine::Text* AddText(Engine::SceneObject& object, std::string text, float fontSize,
                      Engine::Color color) {
    auto* label = object.AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Words on screen never swallow a touch meant for what lies beneath them.
    label->SetCatchesPointer(false);
    return label;
}

Engine::Button* AddButton(Engine::Runtime& runtime, Engine::SceneObject* parent, std::string name,
                          std::string label, Engine::Vector2 anchor, Engine::Vector2 position,
                          std::function<void()> onClick) {
    // The name goes to the object and the label to the caption, so wording can change without
    // affecting a lookup by name.
    Engine::SceneObject* object =
        PlacedObject(runtime, parent, std::move(name), anchor, position, kButtonSize);
    object->AddComponent<Engine::Picture>()->SetColor(kButtonColor);
    auto* button = object->AddComponent<Engine::Button>();
    button->AddClickHandler(std::move(onClick));
    // The caption is a child filling the button. AddText stops it from catching the pointer, so a
    // press on the words still reaches the button underneath.
    Engine::SceneObject* caption = runtime.CreateObject("Label", object);
    caption->AddComponent<Engine::InterfaceRect>();
    AddText(*caption, std::move(label), 36);
    return button;
}

}  // namespace Content::GamePlayKit
