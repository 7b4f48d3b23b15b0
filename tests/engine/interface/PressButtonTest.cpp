/*
 * Presses buttons by name and checks that the press takes the same route as a finger, so that
 * whatever stops a touch also stops the press. Each test lays out a small canvas, calls
 * PressButtonByName with a runtime, a name and an error string, then compares click counts with
 * the returned bool and the error text. The pointer used for this is separate from real pointers
 * and must be lifted again by the time the call returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Picture.h"
#include "engine/interface/PressButton.h"
#include "tests/engine/interface/InterfaceFixture.h"

namespace Engine::Testing {
namespace {

using PressButtonTest = InterfaceTest;

TEST_F(PressButtonTest, ClicksTheNamedButtonOnceThroughThePointerRouting) {
    CountedButton& play = AddButton(canvasObject, "PlayLevelsMode", {800, 400}, {1100, 500});
    // The button's centre in canvas units is (950, 450). On this screen, two thirds of a 1920x1080
    // canvas, that is about (633, 300). Sent unconverted, (950, 450) would land at canvas (1425,
    // 675) and miss the button.
    Interface().SetScreenSize({1280, 720});  // the centre is found in screen pixels
    // Starts non-empty so that the check below proves a successful press clears the old text.
    std::string error = "stale";
    EXPECT_TRUE(PressButtonByName(runtime, "PlayLevelsMode", error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(play.clicks, 1);
    // A null here shows that the press was completed with a lift and left nothing held.
    EXPECT_EQ(Interface().PressedBy(kAutomationPointerId), nullptr);
}

TEST_F(PressButtonTest, PressLeavesARealPointerHeldElsewhereAlone) {
    struct Held : Button {
        int ups = 0;
        void OnPointerUp(const InterfacePointer&) override { ++ups; }
    };
    auto* pad = Box(canvasObject, "Touchpad", {0, 0}, {300, 300})->AddComponent<Held>();
    CountedButton& next = AddButton(canvasObject, "NextButton", {1000, 0}, {1200, 200});
    // Pointer 0 goes down on the pad and stays down for the rest of the test.
    Interface().PointerDown(0, {100, 100});
    std::string error;
    EXPECT_TRUE(PressButtonByName(runtime, "NextButton", error)) << error;
    EXPECT_EQ(next.clicks, 1);
    EXPECT_EQ(Interface().PressedBy(0), pad);
    EXPECT_EQ(pad->ups, 0);
}

TEST_F(PressButtonTest, RefusesWithAReasonAndClicksNothing) {
    // The lambdas capture nothing, so they convert to plain function pointers; each gets the
    // objects it spoils as arguments.
    struct Case {
        const char* pressed;
        void (*arrange)(Runtime&, SceneObject& canvasObject, SceneObject& button);
        const char* error;
    };
    const Case cases[] = {
        {"Missing", [](Runtime&, SceneObject&, SceneObject&) {},
         "There is no active button named \"Missing\""},
        {"HideLevelBrief", [](Runtime&, SceneObject&, SceneObject& b) { b.SetActive(false); },
         "There is no active button named \"HideLevelBrief\""},
        {"HideLevelBrief",
         [](Runtime&, SceneObject&, SceneObject& b) {
             b.GetComponent<Button>()->SetInteractable(false);
         },
         "Button \"HideLevelBrief\" is not interactable"},
        {"HideLevelBrief",
         [](Runtime& r, SceneObject& c, SceneObject&) {
             // Shield becomes a child of the canvas after Brief, so it lies above that panel and
             // the button inside it.
             SceneObject* shield = r.CreateObject("Shield", &c);
             shield->AddComponent<InterfaceRect>();
             shield->AddComponent<Picture>();
             shield->AddComponent<InterfaceGroup>()->SetOpacity(0);  // invisible, still blocks
         },
         "Button \"HideLevelBrief\" is covered by \"Shield\""},
        {"HideLevelBrief",
         [](Runtime&, SceneObject&, SceneObject& b) {
             // The group goes on the panel, not on the button, so this also shows that the setting
             // reaches down to children.
             b.Parent()->AddComponent<InterfaceGroup>()->SetCatchesTouches(false);
         },
         "Button \"HideLevelBrief\" does not catch the pointer"},
        {"HideLevelBrief",
         [](Runtime&, SceneObject&, SceneObject& b) { b.SetParent(nullptr, false); },
         "Button \"HideLevelBrief\" is not on a canvas"},
    };
    for (const Case& c : cases) {
        // Each case gets its own runtime, because arrange changes the scene for good.
        Runtime local;
        SceneObject* root = local.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* panel = local.CreateObject("Brief", root);
        SceneObject* buttonObject = Box(panel, "HideLevelBrief", {100, 100}, {300, 200});
        int clicks = 0;
        buttonObject->AddComponent<Button>()->AddClickHandler([&] { ++clicks; });
        c.arrange(local, *root, *buttonObject);
        std::string error;
        EXPECT_FALSE(PressButtonByName(local, c.pressed, error)) << c.error;
        // rfind with position 0 can match only at the start, so this tests a prefix: the message
        // may go on after the expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_EQ(clicks, 0) << c.error;
    }
}

TEST_F(PressButtonTest, TakesTheFirstActiveButtonOfThatName) {
    CountedButton& hidden = AddButton(canvasObject, "Resume", {0, 0}, {100, 100});
    CountedButton& shown = AddButton(canvasObject, "Resume", {500, 0}, {600, 100});
    // The hidden button was added first, so a search that took the first match without looking at
    // its state would pick it.
    hidden.object->SetActive(false);
    Box(canvasObject, "Resume", {0, 0}, {10, 10});  // same name, not a button
    std::string error;
    EXPECT_TRUE(PressButtonByName(runtime, "Resume", error)) << error;
    EXPECT_EQ(shown.clicks, 1);
    EXPECT_EQ(hidden.clicks, 0);
}

}  // namespace
}  // namespace Engine::Testing
