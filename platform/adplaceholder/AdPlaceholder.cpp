/*
 * Builds the panel as a small object tree: a root with the canvas, a "Panel" placed by the layout,
 * and below that the caption and perhaps a close button. The object names matter, because the
 * caption is later found by its path. The button only calls the handler it was given; removing the
 * root is left to the owner.
 */
#include "platform/adplaceholder/AdPlaceholder.h"

#include <utility>

#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/math/Color.h"

namespace Platform {
namespace {

// Above the screens and above the fader (1000): an ad covers everything while it shows.
constexpr int kPlaceholderSortOrder = 2000;
constexpr float kStripHeight = 120;
constexpr Engine::Vector2 kCloseSize{260, 90};
constexpr Engine::Color kBackdrop{0.08f, 0.08f, 0.1f, 0.96f};
constexpr Engine::Color kStrip{0.2f, 0.2f, 0.24f, 1};
constexpr Engine::Color kCloseColour{0.7f, 0.16f, 0.16f, 1};

void LayOut(Engine::InterfaceRect& rect, PlaceholderLayout layout) {
    switch (layout) {
        case PlaceholderLayout::FullScreen:
            break;  // the default stretches over the whole canvas
        case PlaceholderLayout::TopStrip:
            // Both anchors lie on the top edge (y = 1), so the strip spans the full width, and the
            // offsets -120 to 0 give it its height. The bottom strip mirrors this from y = 0.
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetOffsets({0, -kStripHeight}, {0, 0});
            break;
        case PlaceholderLayout::BottomStrip:
            rect.SetAnchors({0, 0}, {1, 0});
            rect.SetOffsets({0, 0}, {0, kStripHeight});
            break;
    }
}

Engine::Text* AddLabel(Engine::Runtime& runtime, Engine::SceneObject* parent, std::string text,
                       float size) {
    // SetAdPlaceholderCaption looks for this name directly under the panel. The close button's
    // label shares it but sits one level deeper, so the path does not match it.
    Engine::SceneObject* object = runtime.CreateObject("Caption", parent);
    object->AddComponent<Engine::InterfaceRect>();
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(Engine::Color::White());
    // The words never swallow a touch meant for the close button.
    label->SetCatchesPointer(false);
    return label;
}

void AddCloseButton(Engine::Runtime& runtime, Engine::SceneObject* panel,
                    std::function<void()> onClose) {
    Engine::SceneObject* object = runtime.CreateObject(kAdPlaceholderClose, panel);
    // Tied to the panel's top right corner, 170 to the left and 75 down.
    object->AddComponent<Engine::InterfaceRect>()->Place({1, 1}, {-170, -75}, kCloseSize);
    object->AddComponent<Engine::Picture>()->SetColor(kCloseColour);
    object->AddComponent<Engine::Button>()->AddClickHandler(std::move(onClose));
    AddLabel(runtime, object, "Close", 36);
}

}  // namespace

Engine::SceneObject* ShowAdPlaceholder(Engine::Runtime& runtime, PlaceholderDef def) {
    Engine::SceneObject* root = nullptr;
    // The closure fills root by reference, and root is used as soon as Construct returns.
    runtime.Construct([&] {
        root = runtime.CreateObject(std::move(def.objectName));
        root->AddComponent<Engine::Canvas>()->SetSortOrder(kPlaceholderSortOrder);
        Engine::SceneObject* panel = runtime.CreateObject("Panel", root);
        LayOut(*panel->AddComponent<Engine::InterfaceRect>(), def.layout);
        const bool fullScreen = def.layout == PlaceholderLayout::FullScreen;
        // A full-screen ad catches every touch, so nothing beneath it can be pressed.
        panel->AddComponent<Engine::Picture>()->SetColor(fullScreen ? kBackdrop : kStrip);
        AddLabel(runtime, panel, std::move(def.caption), fullScreen ? 64 : 40);
        // Without a handler there is no button, and the panel stays until its owner destroys the
        // root.
        if (def.onClose) AddCloseButton(runtime, panel, std::move(def.onClose));
    });
    runtime.MarkPersistent(root);
    return root;
}

void SetAdPlaceholderCaption(Engine::SceneObject& placeholder, std::string caption) {
    // An object without this child or its text is left as it is.
    if (Engine::SceneObject* label = placeholder.FindChild("Panel/Caption")) {
        if (auto* text = label->GetComponent<Engine::Text>()) text->SetText(std::move(caption));
    }
}

}  // namespace Platform
