/*
 * Sends pointers at canvas positions and checks which control gets them. The order on top is
 * decided by canvas sort order, then scene order, then draw order within a canvas. Groups,
 * inactive objects and pictures that catch no pointer are taken out of that search. A press
 * belongs to the control it went down on until the same pointer lifts, and the last test drives
 * this through the input service and whole frames instead of direct calls.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "tests/engine/interface/InterfaceFixture.h"

namespace Engine::Testing {
namespace {

using RoutingTest = InterfaceTest;

// A full-screen picture inside its own group, as a pause screen or an invisible shield is made.
InterfaceGroup* AddCover(SceneObject* canvasObject, const char* name) {
    // The cover is added as the last child of the canvas, so it lies over what was added before
    // it. Callers must therefore create the things to be covered first. The group is returned so
    // that they can set its opacity and touch catching.
    SceneObject* cover = canvasObject->GetRuntime().CreateObject(name, canvasObject);
    cover->AddComponent<InterfaceRect>();
    cover->AddComponent<Picture>();
    return cover->AddComponent<InterfaceGroup>();
}

TEST_F(RoutingTest, LaterInDrawOrderLiesOnTop) {
    CountedButton& below = AddButton(canvasObject, "Below", {0, 0}, {400, 400});
    CountedButton& above = AddButton(canvasObject, "Above", {200, 200}, {600, 600});
    CountedButton& child = AddButton(below.object, "Child", {0, 0}, {100, 100});
    // Draw order here is Below, Child, Above: Child was created last, but it is drawn with its
    // parent and so comes before Above.
    Tap({300, 300});  // overlap of Below and Above: the later sibling
    Tap({50, 50});    // Child lies on top of its parent
    Tap({100, 300});  // only Below
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(child.clicks, 1);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(RoutingTest, HigherSortOrderCanvasLiesOnTopOfAnEarlierOne) {
    SceneObject* overlayObject = runtime.CreateObject("Overlay");
    overlayObject->AddComponent<Canvas>()->SetSortOrder(5);
    SceneObject* lowObject = runtime.CreateObject("Low");  // later in scene order, lower sort
    // By scene order alone Low would lie on top of both other canvases; its sort order puts it at
    // the bottom.
    lowObject->AddComponent<Canvas>()->SetSortOrder(-1);
    CountedButton& mine = AddButton(canvasObject, "Mine", {0, 0}, {100, 100});
    CountedButton& overlay = AddButton(overlayObject, "OverlayButton", {0, 0}, {100, 100});
    CountedButton& low = AddButton(lowObject, "LowButton", {0, 0}, {100, 100});
    Tap({50, 50});
    EXPECT_EQ(overlay.clicks, 1);
    // With the overlay inactive the same tap falls to the next canvas down, which must be the
    // fixture's and not Low.
    overlayObject->SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(mine.clicks, 1);
    EXPECT_EQ(low.clicks, 0);
}

TEST_F(RoutingTest, CanvasesOfOneSortOrderLieInSceneOrder) {
    // "Earlier" stands before "Later" in the scene but gets its canvas last.
    SceneObject* earlier = runtime.CreateObject("Earlier");
    SceneObject* later = runtime.CreateObject("Later");
    later->AddComponent<Canvas>();
    earlier->AddComponent<Canvas>();
    CountedButton& onEarlier = AddButton(earlier, "OnEarlier", {0, 0}, {100, 100});
    CountedButton& onLater = AddButton(later, "OnLater", {0, 0}, {100, 100});
    // Canvases ordered by when their component was added would put Earlier on top and fail here.
    Tap({50, 50});
    EXPECT_EQ(onLater.clicks, 1);
    EXPECT_EQ(onEarlier.clicks, 0);
}

TEST_F(RoutingTest, LabelPassesItsTouchToItsButton) {
    CountedButton& play = AddButton(canvasObject, "Play", {100, 100}, {300, 200});
    SceneObject* label = runtime.CreateObject("Label", play.object);
    label->AddComponent<InterfaceRect>();
    label->AddComponent<Text>()->SetText("PLAY");
    // A hit carries two answers: object is the topmost thing under the point, control is what
    // takes the press. The label is no control itself, so its parent button is found.
    EXPECT_EQ(Interface().HitTest({200, 150}).object, label);
    EXPECT_EQ(Interface().HitTest({200, 150}).control, play.button);
    Tap({200, 150});
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(RoutingTest, NonInteractableButtonSwallowsThePress) {
    CountedButton& behind = AddButton(canvasObject, "Behind", {0, 0}, {400, 400});
    CountedButton& front = AddButton(canvasObject, "Front", {0, 0}, {400, 400});
    // Front still lies over Behind and still counts as hit. It takes the press without clicking,
    // so a disabled button does not expose what is under it.
    front.button->SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(front.clicks, 0);
    EXPECT_EQ(behind.clicks, 0);
}

TEST_F(RoutingTest, InvisibleGroupBlocksOnlyWhileItCatchesTouches) {
    struct Case {
        float opacity;
        bool catchesTouches;
        int expectedClicks;
    };
    // The four rows cover each pairing of opacity and touch catching. The expected clicks follow
    // the second column alone, so opacity must not enter into hit testing.
    const Case cases[] = {
        {0, false, 1},  // hidden hero controls: touches go through
        {0, true, 0},   // an invisible shield still blocks
        {1, true, 0},   // a visible panel blocks
        {1, false, 1},  // a visible panel that catches nothing lets touches through
    };
    for (const Case& c : cases) {
        Runtime local;
        SceneObject* root = local.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        SceneObject* under = Box(root, "Attack", {0, 0}, {200, 200});
        int clicks = 0;
        under->AddComponent<Button>()->AddClickHandler([&] { ++clicks; });
        // Added after Attack, so the cover lies above the button and decides whether the press
        // gets through.
        InterfaceGroup* group = AddCover(root, "Controls");
        group->SetOpacity(c.opacity);
        group->SetCatchesTouches(c.catchesTouches);
        // Down and up are sent by hand because this press must reach the local runtime, not the
        // fixture's.
        auto& routing = local.Service<InterfaceSystem>();
        routing.PointerDown(0, {100, 100});
        routing.PointerUp(0, {100, 100});
        EXPECT_EQ(clicks, c.expectedClicks)
            << "opacity " << c.opacity << ", catches touches " << c.catchesTouches;
    }
}

TEST_F(RoutingTest, GroupThatCatchesNoTouchesSwitchesOffItsOwnButtons) {
    SceneObject* controls = runtime.CreateObject("Controls", canvasObject);
    // Here the button sits inside the group instead of beneath it, so the setting makes the button
    // itself unreachable.
    controls->AddComponent<InterfaceGroup>()->SetCatchesTouches(false);
    CountedButton& punch = AddButton(controls, "Punch", {0, 0}, {100, 100});
    // Nothing else lies at this point, so the hit is empty rather than falling to something below.
    EXPECT_EQ(Interface().HitTest({50, 50}).object, nullptr);
    Tap({50, 50});
    EXPECT_EQ(punch.clicks, 0);
}

TEST_F(RoutingTest, DecorationThatCatchesNoPointerLetsItThrough) {
    CountedButton& play = AddButton(canvasObject, "Play", {0, 0}, {200, 200});
    SceneObject* sparkle = Box(canvasObject, "Sparkle", {0, 0}, {200, 200});
    // Sparkle lies over the whole button, and a picture catches the pointer unless told otherwise,
    // as the covers in this file show. The switch works on this one picture, without a group.
    sparkle->AddComponent<Picture>()->SetCatchesPointer(false);
    Tap({100, 100});
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(RoutingTest, InactiveObjectsAndDisabledCanvasesCatchNothing) {
    CountedButton& play = AddButton(canvasObject, "Play", {0, 0}, {200, 200});
    SceneObject* hidden = Box(canvasObject, "Hidden", {0, 0}, {200, 200});
    hidden->AddComponent<Picture>();
    // The hidden picture lies over Play, so the tap gets through only if inactive objects are
    // skipped.
    hidden->SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(play.clicks, 1);
    // Only the canvas component is switched off; its object and the button stay active, yet
    // nothing on it can be hit.
    canvas->SetEnabled(false);
    EXPECT_EQ(Interface().HitTest({100, 100}).object, nullptr);
}

TEST_F(RoutingTest, ScreenPointsAreScaledToTheCanvas) {
    CountedButton& corner = AddButton(canvasObject, "Corner", {1820, 980}, {1920, 1080});
    // At half size each screen pixel spans two canvas units: (950, 530) becomes (1900, 1060),
    // inside the button. Unscaled, the point would miss it.
    Interface().SetScreenSize({960, 540});
    Tap({950, 530});  // the upper-right corner of a half-size window
    EXPECT_EQ(corner.clicks, 1);
}

TEST_F(RoutingTest, EachPointerPressesOnItsOwn) {
    CountedButton& left = AddButton(canvasObject, "Left", {0, 0}, {100, 100});
    CountedButton& right = AddButton(canvasObject, "Right", {500, 0}, {600, 100});
    // Both pointers are down before either lifts, so a single shared record of the pressed control
    // would lose one of them.
    Interface().PointerDown(1, {50, 50});
    Interface().PointerDown(2, {550, 50});
    // PointerUp returns the control that this pointer had pressed.
    EXPECT_EQ(Interface().PointerUp(1, {50, 50}), left.button);
    EXPECT_EQ(Interface().PointerUp(2, {550, 50}), right.button);
    EXPECT_EQ(left.clicks + right.clicks, 2);
}

TEST_F(RoutingTest, ControlsHearDownDragAndUp) {
    // Pad writes down each call it gets with the canvas x cut to a whole number. Its overrides do
    // not call the Button versions.
    struct Pad : Button {
        std::vector<std::string>* journal;
        // Pad only borrows the journal, which must stay alive as long as pointers are still sent
        // to the pad.
        explicit Pad(std::vector<std::string>* j) : journal(j) {}
        void OnPointerDown(const InterfacePointer& p) override { Note("down", p); }
        void OnPointerDrag(const InterfacePointer& p) override { Note("drag", p); }
        void OnPointerUp(const InterfacePointer& p) override { Note("up", p); }
        void Note(const char* what, const InterfacePointer& p) {
            journal->push_back(std::string(what) + " " + std::to_string(int(p.canvasPosition.x)));
        }
    };
    std::vector<std::string> journal;
    Box(canvasObject, "Touchpad", {0, 0}, {400, 400})->AddComponent<Pad>(&journal);
    // Half-size screen again, so the x positions 50, 100 and 150 must be noted as 100, 200 and
    // 300.
    Interface().SetScreenSize({960, 540});  // pointer positions arrive in canvas pixels
    Interface().PointerDown(3, {50, 50});
    Interface().PointerMove(3, {100, 50});
    Interface().PointerMove(4, {100, 50});  // another pointer pressed nothing
    Interface().PointerUp(3, {150, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"down 100", "drag 200", "up 300"}));
}

TEST_F(RoutingTest, PointerFromTheInputServiceIsRoutedInTheInterfacePhase) {
    CountedButton& pause = AddButton(canvasObject, "PauseGame", {0, 0}, {100, 100});
    Input& input = runtime.Service<Input>();
    // Down and up are both queued before a frame runs. The first step delivers only the down and
    // the second the up, so even a tap shorter than one frame is seen as held for a frame.
    input.InjectPointerDown({50, 50});
    input.InjectPointerUp({50, 50});
    runtime.Step(0.02f);
    EXPECT_EQ(Interface().PressedBy(0), pause.button);  // the lift comes a frame later
    EXPECT_EQ(pause.clicks, 0);
    runtime.Step(0.02f);
    EXPECT_EQ(pause.clicks, 1);
}

}  // namespace
}  // namespace Engine::Testing
