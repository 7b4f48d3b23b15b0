/*
 * Builds the scene objects of one dialog and wires its buttons, but keeps no state of its own. The
 * objects are nested as root, backdrop, box, then texts and buttons, so the caller can hide or
 * destroy the whole panel through the returned root. A click travels back as a button index
 * through onPress, and the caller decides what it means.
 */
#include "platform/native/DialogPanel.h"

#include <string>
#include <utility>

#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "platform/native/AlertDialogs.h"

namespace Platform::Native {
namespace {

// The row must fit the box: three buttons with their gaps take 3 * 290 - 30 = 840 of its 900.
constexpr Engine::Vector2 kBoxSize{900, 460};
constexpr Engine::Vector2 kButtonSize{260, 90};
constexpr float kButtonGap = 30;
constexpr Engine::Color kBackdrop{0, 0, 0, 0.55f};
constexpr Engine::Color kBox{0.95f, 0.95f, 0.96f, 1};
constexpr Engine::Color kButtonColour{0.2f, 0.45f, 0.85f, 1};

// Leaves the rect unplaced and returns the text, so that the caller can place it; a button's label
// stays as it is created.
Engine::Text* AddText(Engine::Runtime& runtime, Engine::SceneObject* parent, std::string name,
                      std::string text, float size, const Engine::Color& colour) {
    Engine::SceneObject* object = runtime.CreateObject(std::move(name), parent);
    object->AddComponent<Engine::InterfaceRect>();
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(colour);
    // Words never swallow a touch meant for a button.
    label->SetCatchesPointer(false);
    return label;
}

// The buttons in one centred row along the bottom of the box.
void AddButtons(Engine::Runtime& runtime, Engine::SceneObject* box, const AlertDialog& dialog,
                const std::function<void(size_t)>& onPress) {
    const std::vector<DialogButton> buttons = dialog.Buttons();
    // Each button brings one gap, and the last has none after it, hence the subtraction: two
    // buttons give 2 * 290 - 30 = 550.
    const float rowWidth =
        static_cast<float>(buttons.size()) * (kButtonSize.x + kButtonGap) - kButtonGap;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Engine::SceneObject* object =
            runtime.CreateObject(kDialogButtonPrefix + buttons[i].label, box);
        // The centre of button i, measured from the middle of the row. With two buttons the first
        // is at -275 + 130 = -145 and the second at 145.
        const float x = -rowWidth / 2 + kButtonSize.x / 2 +
                        static_cast<float>(i) * (kButtonSize.x + kButtonGap);
        object->AddComponent<Engine::InterfaceRect>()->Place({0.5f, 0}, {x, 80}, kButtonSize);
        object->AddComponent<Engine::Picture>()->SetColor(kButtonColour);
        // Both captures are copies: the click comes long after this function's reference and loop
        // counter are gone. The index also keeps buttons with equal labels apart.
        object->AddComponent<Engine::Button>()->AddClickHandler([onPress, i] { onPress(i); });
        AddText(runtime, object, "Label", buttons[i].label, 36, Engine::Color::White());
    }
}

}  // namespace

Engine::SceneObject* BuildDialogPanel(Engine::Runtime& runtime, const AlertDialog& dialog,
                                      std::function<void(size_t)> onPress) {
    Engine::SceneObject* root = nullptr;
    // The lambda sets root, which is used right after the call, so this relies on Construct
    // running it before returning.
    runtime.Construct([&] {
        root = runtime.CreateObject("AlertDialog");
        root->AddComponent<Engine::Canvas>()->SetSortOrder(kDialogSortOrder);
        // The backdrop catches every touch: the dialog is modal.
        Engine::SceneObject* backdrop = runtime.CreateObject("Backdrop", root);
        backdrop->AddComponent<Engine::InterfaceRect>();
        backdrop->AddComponent<Engine::Picture>()->SetColor(kBackdrop);
        Engine::SceneObject* box = runtime.CreateObject("Box", backdrop);
        box->AddComponent<Engine::InterfaceRect>()->Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
        box->AddComponent<Engine::Picture>()->SetColor(kBox);
        Engine::Text* title =
            AddText(runtime, box, "Title", dialog.Title(), 44, Engine::Color::Black());
        // Taking 60 off the box's width leaves a margin of 30 on either side of the centred text.
        title->GetSceneObject().GetComponent<Engine::InterfaceRect>()->Place({0.5f, 1}, {0, -60},
                                                                             {kBoxSize.x - 60, 60});
        Engine::Text* message =
            AddText(runtime, box, "Message", dialog.Message(), 32, Engine::Color::Black());
        message->GetSceneObject().GetComponent<Engine::InterfaceRect>()->Place(
            {0.5f, 0.5f}, {0, 20}, {kBoxSize.x - 60, 200});
        AddButtons(runtime, box, dialog, onPress);
    });
    runtime.MarkPersistent(root);
    return root;
}

}  // namespace Platform::Native
