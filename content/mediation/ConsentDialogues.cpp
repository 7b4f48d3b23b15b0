// The consent dialogue in its two layouts: a modal panel above every screen with the question,
// an accept and a close button, and the two links. Each button's object is named after the
// handler it calls.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/registry/ContentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "src/monetisation/mediation/ConsentDialogue.h"
#include "src/monetisation/mediation/Kesh_PrivacyConsent.h"

namespace Content {
namespace {

using ZelvoInteractive::Plexa::ConsentDialogue;
using ZelvoInteractive::Plexa::Kesh_PrivacyConsent;

// Above the screens, below the fader (1000) and the ad placeholders (2000).
constexpr int kDialogueSortOrder = 900;
// Partly transparent, so the screen behind is dimmed but still visible.
constexpr Engine::Color kBackdrop{0, 0, 0, 0.7f};
constexpr Engine::Color kCard{0.95f, 0.95f, 0.97f, 1};
constexpr Engine::Color kAccept{0.16f, 0.55f, 0.3f, 1};
// Shared by the close button and both links, which leaves accepting as the one coloured choice.
constexpr Engine::Color kPlain{0.45f, 0.45f, 0.5f, 1};

constexpr const char* kQuestion =
    "We and our partners use your device's identifiers to show you ads that suit you. "
    "Do you agree to personalised ads? You can change your mind in the main menu.";

// The anchor is fixed at the parent's middle, so positions are offsets from its centre, with
// positive y upwards.
Engine::SceneObject* Placed(Engine::Runtime& runtime, Engine::SceneObject* parent, std::string name,
                            Engine::Vector2 position, Engine::Vector2 size) {
    Engine::SceneObject* object = runtime.CreateObject(std::move(name), parent);
    object->AddComponent<Engine::InterfaceRect>()->Place({0.5f, 0.5f}, position, size);
    return object;
}

// The rect is given no placement of its own, as with the backdrop, so the text takes its area from
// the parent; callers size the parent instead.
void Label(Engine::Runtime& runtime, Engine::SceneObject* parent, std::string text, float size,
           Engine::Color color) {
    Engine::SceneObject* object = runtime.CreateObject("Label", parent);
    object->AddComponent<Engine::InterfaceRect>();
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetColor(color);
    // The text lies over its button's picture, so it has to let touches through to what is
    // beneath.
    label->SetCatchesPointer(false);
}

// The click is passed as a pointer to a ConsentDialogue method, so a new button needs a method of
// that signature and no lambda of its own.
void AddButton(Engine::Runtime& runtime, Engine::SceneObject* card, ConsentDialogue* handler,
               const char* name, std::string caption, Engine::Vector2 position, Engine::Color color,
               void (ConsentDialogue::*onClick)()) {
    Engine::SceneObject* object = Placed(runtime, card, name, position, {360, 90});
    object->AddComponent<Engine::Picture>()->SetColor(color);
    // The handler lives on the dialogue's root, which lives as long as its buttons.
    object->AddComponent<Engine::Button>()->AddClickHandler(
        [handler, onClick] { (handler->*onClick)(); });
    Label(runtime, object, std::move(caption), 34, Engine::Color::White());
}

// Both layouts share this builder. Vertical places are fractions of the card's height, but the
// buttons' horizontal places are fixed: 360 wide at -200 and 200, they span -380 to 380 with a gap
// of 40 between them. A card therefore has to be at least 760 wide; the two in use are 1100 and
// 960.
Engine::SceneObject* BuildDialogue(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                   const char* name, Engine::Vector2 resolution,
                                   Engine::Vector2 cardSize) {
    Engine::SceneObject* root = runtime.CreateObject(name, parent);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetReferenceResolution(resolution);
    canvas->SetSortOrder(kDialogueSortOrder);
    // Added before the card is filled, because each button captures this pointer.
    auto* handler = root->AddComponent<ConsentDialogue>();

    // Created before the card, so the card is drawn over it and its buttons get their touches
    // first.
    Engine::SceneObject* backdrop = runtime.CreateObject("Backdrop", root);
    backdrop->AddComponent<Engine::InterfaceRect>();  // the whole screen catches touches
    backdrop->AddComponent<Engine::Picture>()->SetColor(kBackdrop);

    Engine::SceneObject* card = Placed(runtime, root, "Card", {0, 0}, cardSize);
    card->AddComponent<Engine::Picture>()->SetColor(kCard);
    // On the 700 high card the question's centre is at 154, so its 260 high area runs from 24 to
    // 284, inside the card's top edge at 350.
    Engine::SceneObject* question =
        Placed(runtime, card, "Question", {0, cardSize.y * 0.22f}, {cardSize.x - 80, 260});
    Label(runtime, question, kQuestion, 36, {0.1f, 0.1f, 0.12f, 1});

    // A card 700 high puts the rows at -126 and -266, which leaves 50 between buttons 90 high; one
    // 1000 high puts them at -180 and -380. The lower row's bottom edge, -311 or -425, stays
    // inside the card.
    const float row = -cardSize.y * 0.18f;
    const float links = -cardSize.y * 0.38f;
    AddButton(runtime, card, handler, "AcceptConsentStatus", "Accept", {-200, row}, kAccept,
              &ConsentDialogue::AcceptConsentStatus);
    AddButton(runtime, card, handler, "CloseConsentDialogue", "Not now", {200, row}, kPlain,
              &ConsentDialogue::CloseConsentDialogue);
    AddButton(runtime, card, handler, "OpenPrivacyURL", "Privacy policy", {-200, links}, kPlain,
              &ConsentDialogue::OpenPrivacyURL);
    AddButton(runtime, card, handler, "OpenTermsofServiceURL", "Terms of service", {200, links},
              kPlain, &ConsentDialogue::OpenTermsofServiceURL);
    return root;
}

// Nothing is built here: each template keeps a function that makes its dialogue under a given
// parent when it is instantiated. The keys are Kesh_PrivacyConsent's own constants, so the two
// sides cannot drift apart in spelling.
void RegisterConsentDialogues(Engine::Runtime& runtime) {
    runtime.Resources().RegisterValue(
        Kesh_PrivacyConsent::kLandscapeDialogue,
        std::make_shared<Engine::ObjectTemplate>([](Engine::Runtime& r, Engine::SceneObject* p) {
            return BuildDialogue(r, p, "Consent-Dialogue (Landscape)", {1920, 1080}, {1100, 700});
        }));
    runtime.Resources().RegisterValue(
        Kesh_PrivacyConsent::kPortraitDialogue,
        std::make_shared<Engine::ObjectTemplate>([](Engine::Runtime& r, Engine::SceneObject* p) {
            // Narrower and taller than the landscape card: 960 of the 1080 reference width leaves
            // 60 at each side.
            return BuildDialogue(r, p, "Consent-Dialogue (Portrait)", {1080, 1920}, {960, 1000});
        }));
}

// Constructed during static initialisation, so no other code has to name this file for its
// dialogues to be registered.
const AutoRegister registration(&RegisterConsentDialogues);

}  // namespace
}  // namespace Content
