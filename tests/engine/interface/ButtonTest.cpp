/*
 * Checks how a button keeps its click handlers and when a press turns into a click. PointerDown
 * records the button under the point; PointerUp runs its handlers only if the lift is over that
 * same button and it can still be clicked, and returns the button or nullptr. The fixture places
 * one 200x100 button on the shared canvas, and Click taps its centre at (200, 150).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/InterfaceGroup.h"
#include "tests/engine/interface/InterfaceFixture.h"

namespace Engine::Testing {
namespace {

class ButtonTest : public InterfaceTest {
  protected:
    ButtonTest() {
        object = Box(canvasObject, "Play", {100, 100}, {300, 200});
        button = object->AddComponent<Button>();
    }
    void Click() { Tap({200, 150}); }

    SceneObject* object;
    Button* button;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, HandlersRunInTheOrderTheyWereAdded) {
    button->AddClickHandler([&] { calls.push_back("a"); });
    button->AddClickHandler([&] { calls.push_back("b"); });
    button->AddClickHandler([&] { calls.push_back("c"); });
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ButtonTest, RemovedHandlerNoLongerRuns) {
    button->AddClickHandler([&] { calls.push_back("a"); });
    CallbackId b = button->AddClickHandler([&] { calls.push_back("b"); });
    EXPECT_TRUE(button->RemoveClickHandler(b));
    // The id is spent after the first removal, so a second try reports false and harms nothing.
    EXPECT_FALSE(button->RemoveClickHandler(b));
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(ButtonTest, ReplacedHandlersRunOncePerClick) {
    button->AddClickHandler([&] { calls.push_back("old"); });
    // Filling the same view twice replaces twice: still one binding.
    button->ReplaceClickHandlers([&] { calls.push_back("new"); });
    button->ReplaceClickHandlers([&] { calls.push_back("new"); });
    // Replacing also drops handlers that came in through AddClickHandler, so "old" is gone and the
    // count is 1, not 2 or 3.
    EXPECT_EQ(button->ClickHandlerCount(), 1u);
    Click();
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "new"}));
}

TEST_F(ButtonTest, ReplacingDuringAClickTakesEffectFromTheNextClick) {
    button->AddClickHandler([&] {
        calls.push_back("first");
        // Swaps the list while it is being run. The rest of the old list is cut off, so "second"
        // never runs, and the new handler waits for the next click instead of joining this one.
        button->ReplaceClickHandlers([&] { calls.push_back("replacement"); });
    });
    button->AddClickHandler([&] { calls.push_back("second"); });
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "replacement"}));
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresClicks) {
    struct Case {
        const char* why;
        void (*apply)(SceneObject&, Button&);
    };
    const Case cases[] = {
        {"own switch off", [](SceneObject&, Button& b) { b.SetInteractable(false); }},
        {"component disabled", [](SceneObject&, Button& b) { b.SetEnabled(false); }},
        {"group not interactable",
         [](SceneObject& o, Button&) {
             // The group goes on the panel, not on the button, to show that a parent's switch
             // reaches down to it.
             o.Parent()->AddComponent<InterfaceGroup>()->SetInteractable(false);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh runtime, since what apply switches off is not switched on again.
        Runtime local;
        SceneObject* root = local.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* panel = local.CreateObject("Panel", root);
        SceneObject* buttonObject = Box(panel, "Play", {100, 100}, {300, 200});
        auto* target = buttonObject->AddComponent<Button>();
        int clicks = 0;
        target->AddClickHandler([&] { ++clicks; });
        c.apply(*buttonObject, *target);
        auto& routing = local.Service<InterfaceSystem>();
        routing.PointerDown(0, {200, 150});
        EXPECT_EQ(routing.PointerUp(0, {200, 150}), nullptr) << c.why;
        EXPECT_EQ(clicks, 0) << c.why;
        target->OnPointerClick({});  // a click by any other way obeys the switch too
        EXPECT_EQ(clicks, 0) << c.why;
    }
}

TEST_F(ButtonTest, ClickNeedsTheLiftOverTheSameButton) {
    int clicks = 0;
    button->AddClickHandler([&] { ++clicks; });
    Interface().PointerDown(0, {200, 150});
    EXPECT_EQ(Interface().PressedBy(0), button);
    // No move comes before this lift, so PointerUp has to test its own point and not rely on the
    // last known position.
    EXPECT_EQ(Interface().PointerUp(0, {900, 900}), nullptr);  // slid off and lifted
    EXPECT_EQ(clicks, 0);

    Interface().PointerDown(0, {200, 150});
    // Sliding off does not cancel the press; only where the pointer is lifted counts.
    Interface().PointerMove(0, {900, 900});
    Interface().PointerMove(0, {150, 120});  // and back on
    EXPECT_EQ(Interface().PointerUp(0, {150, 120}), button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonSwitchedOffWhileHeldDoesNotClick) {
    int clicks = 0;
    button->AddClickHandler([&] { ++clicks; });
    Interface().PointerDown(0, {200, 150});
    // The switch is checked again at the lift, so being clickable at the press is not enough.
    button->SetInteractable(false);
    EXPECT_EQ(Interface().PointerUp(0, {200, 150}), nullptr);
    EXPECT_EQ(clicks, 0);
    // The press record is cleared even when no click results; otherwise the pointer would stay
    // tied to this button.
    EXPECT_EQ(Interface().PressedBy(0), nullptr);
}

TEST_F(ButtonTest, HandlerThatDestroysItsButtonLetsTheClickFinish) {
    // The destroy must not cut short the click in progress: the second handler belongs to the same
    // button and still runs. After the step the object can be neither found nor tapped.
    button->AddClickHandler([&] { runtime.Destroy(object); });
    button->AddClickHandler([&] { calls.push_back("after"); });
    Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    runtime.Step(0.02f);
    EXPECT_EQ(runtime.Find("Play"), nullptr);
    EXPECT_EQ(Tap({200, 150}), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
