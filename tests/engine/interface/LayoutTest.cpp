/*
 * Checks how interface rectangles are worked out, then the value rules of pictures, groups and
 * text. Each corner is the parent's lower-left corner plus anchor times parent size plus offset,
 * with y upward, and the chain ends at the canvas, 1920x1080 by default. The LayoutTest cases use
 * the shared canvas fixture; the others need only a bare Runtime. Out-of-range values are either
 * clamped or refused with a warning that leaves the old value, and LogCapture is created before
 * the bad call so that it sees the warning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "tests/engine/interface/InterfaceFixture.h"

namespace Engine::Testing {
namespace {

using LayoutTest = InterfaceTest;

TEST_F(LayoutTest, DefaultRectangleStretchesOverItsParent) {
    SceneObject* panel = Box(canvasObject, "Panel", {100, 200}, {500, 400});
    SceneObject* fill = runtime.CreateObject("Fill", panel);
    // Left as created, the rectangle behaves as if anchored from (0, 0) to (1, 1) with zero
    // offsets.
    fill->AddComponent<InterfaceRect>();
    EXPECT_EQ(CanvasRectOf(*fill), (Rectangle{{100, 200}, {500, 400}}));
}

// In the second case both anchors sit at the parent's middle, (100 + 0.5 * 400, 100 + 0.5 * 200) =
// (300, 200), and the offsets spread it to (280, 190) and (320, 210). In the top bar the anchors
// differ only in x, so the width follows the parent while the height stays at 50: y runs from 300
// - 50 to 300.
TEST_F(LayoutTest, AnchorsAreFractionsOfTheParentAndOffsetsArePixels) {
    struct Case {
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
        Rectangle expected;
    };
    // Parent: 400 wide, 200 tall, lower-left corner at (100, 100).
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {{100, 100}, {500, 300}}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -10}, {20, 10}, {{280, 190}, {320, 210}}},
        {{0, 1}, {1, 1}, {10, -50}, {-10, 0}, {{110, 250}, {490, 300}}},  // a top bar
        {{1, 0}, {1, 0}, {-30, 0}, {0, 30}, {{470, 100}, {500, 130}}},    // lower-right tile
    };
    SceneObject* parent = Box(canvasObject, "Parent", {100, 100}, {500, 300});
    // Children from earlier cases stay under the parent; siblings do not share out its space, so
    // they change nothing.
    for (const Case& c : cases) {
        SceneObject* child = runtime.CreateObject("Child", parent);
        auto* rect = child->AddComponent<InterfaceRect>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetOffsets(c.offsetMin, c.offsetMax);
        EXPECT_EQ(rect->CanvasRect(), c.expected)
            << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " to " << c.anchorMax.x << ","
            << c.anchorMax.y;
    }
}

TEST_F(LayoutTest, FrameWithNegativeLowerLeftOffsetReachesBeyondItsParent) {
    SceneObject* button = Box(canvasObject, "Level3", {300, 300}, {400, 350});
    SceneObject* highlight = runtime.CreateObject("Highlight");
    highlight->SetParent(button, false);
    auto* rect = highlight->AddComponent<InterfaceRect>();
    // Only the offsets are set, so the default anchors still stretch the frame over the button and
    // it grows by 8 on each side: 300 - 8 = 292 up to 400 + 8 = 408 across.
    rect->SetOffsetMin({-8, -8});
    rect->SetOffsetMax({8, 8});
    EXPECT_EQ(rect->CanvasRect(), (Rectangle{{292, 292}, {408, 358}}));
}

TEST_F(LayoutTest, ObjectWithoutRectangleHandsItsParentsRectangleDown) {
    SceneObject* panel = Box(canvasObject, "Panel", {0, 0}, {200, 100});
    // This object gets no InterfaceRect. Inner is then measured against Panel, so objects that
    // merely group others do not break the chain.
    SceneObject* plain = runtime.CreateObject("Group", panel);
    SceneObject* inner = Box(plain, "Inner", {10, 10}, {20, 20});
    EXPECT_EQ(CanvasRectOf(*plain), (Rectangle{{0, 0}, {200, 100}}));
    EXPECT_EQ(CanvasRectOf(*inner), (Rectangle{{10, 10}, {20, 20}}));
}

TEST_F(LayoutTest, PlaceAndMoveKeepTheSize) {
    SceneObject* object = runtime.CreateObject("Ad", canvasObject);
    auto* rect = object->AddComponent<InterfaceRect>();
    // The anchor is the canvas middle (960, 540), and the offset moves the centre to (1060, 500).
    // Half of 300x250 on each side gives (910, 375) to (1210, 625).
    rect->Place({0.5f, 0.5f}, {100, -40}, {300, 250});
    EXPECT_EQ(rect->CanvasRect(), (Rectangle{{910, 375}, {1210, 625}}));
    // Takes a canvas point, not an offset from the anchor: a centre at (150, 125) less half the
    // size puts the corner at (0, 0).
    rect->MoveCentreTo({150, 125});
    EXPECT_EQ(rect->CanvasRect(), (Rectangle{{0, 0}, {300, 250}}));
}

TEST_F(LayoutTest, CanvasSpansItsReferenceResolutionAndMapsTheScreen) {
    canvas->SetReferenceResolution({1280, 720});
    EXPECT_EQ(CanvasRectOf(*canvasObject), (Rectangle{{0, 0}, {1280, 720}}));
    // The canvas is twice the screen on both axes, so (320, 90) maps to (640, 180) and back, with
    // no flip of y.
    const Vector2 screen{640, 360};
    EXPECT_EQ(canvas->ScreenToCanvas({320, 90}, screen), (Vector2{640, 180}));
    EXPECT_EQ(canvas->CanvasToScreen({640, 180}, screen), (Vector2{320, 90}));
}

TEST_F(LayoutTest, BadReferenceResolutionIsRefused) {
    LogCapture log;
    canvas->SetReferenceResolution({0, 720});
    // Comparisons with NaN are false, so a plain "not above zero" test written as x <= 0 would let
    // it through. Both bad values leave the default in place.
    canvas->SetReferenceResolution({std::nanf(""), 720});
    EXPECT_EQ(canvas->ReferenceResolution(), (Vector2{1920, 1080}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "reference resolution must be positive"), 2);
}

TEST(Picture, FillAmountIsClampedToZeroToOne) {
    struct Case {
        float given, expected;
    };
    // Infinities still have an order, so they clamp to the ends of the range, unlike the NaN in
    // the next test.
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {{-0.5f, 0}, {0, 0},        {0.3f, 0.3f},  {1, 1},
                          {1.7f, 1},  {infinity, 1}, {-infinity, 0}};
    Runtime runtime;
    auto* picture = runtime.CreateObject("Bar")->AddComponent<Picture>();
    for (const Case& c : cases) {
        picture->SetFillAmount(c.given);
        EXPECT_EQ(picture->FillAmount(), c.expected) << "given " << c.given;
    }
}

TEST(Picture, FillAmountThatIsNotANumberIsRefused) {
    Runtime runtime;
    auto* picture = runtime.CreateObject("Bar")->AddComponent<Picture>();
    // A value that is neither end of the range shows that the NaN left the old amount alone
    // instead of being clamped or reset.
    picture->SetFillAmount(0.25f);
    LogCapture log;
    picture->SetFillAmount(std::nanf(""));
    EXPECT_EQ(picture->FillAmount(), 0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Picture \"Bar\": fill amount is not a number"));
}

TEST(Picture, ColourIsKeptAsGiven) {
    Runtime runtime;
    auto* picture = runtime.CreateObject("Filler")->AddComponent<Picture>();
    EXPECT_EQ(picture->GetColor(), Color::White());
    picture->SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(picture->GetColor(), (Color{1, 0, 0, 0.5f}));
}

TEST(InterfaceGroupState, OpacityClampsAndGroupsCombineUpTheTree) {
    Runtime runtime;
    SceneObject* outer = runtime.CreateObject("Outer");
    SceneObject* inner = runtime.CreateObject("Inner", outer);
    SceneObject* leaf = runtime.CreateObject("Leaf", inner);
    auto* outerGroup = outer->AddComponent<InterfaceGroup>();
    auto* innerGroup = inner->AddComponent<InterfaceGroup>();
    outerGroup->SetOpacity(0.5f);
    innerGroup->SetOpacity(3);  // clamps to 1
    innerGroup->SetInteractable(false);
    EXPECT_EQ(innerGroup->Opacity(), 1);
    // The leaf has no group of its own, so its state comes from both ancestors. Opacities
    // multiply, 0.5 * 1 = 0.5, where an unclamped 3 would give 1.5. A switch turned off in either
    // group is off for the leaf.
    GroupState state = GroupStateOf(*leaf);
    EXPECT_FLOAT_EQ(state.opacity, 0.5f);
    EXPECT_FALSE(state.interactable);
    EXPECT_TRUE(state.catchesTouches);

    // With the inner group out of the reckoning its interactable switch no longer counts, while
    // the outer group's touch switch still reaches the leaf.
    innerGroup->SetEnabled(false);  // a disabled group counts for nothing
    outerGroup->SetCatchesTouches(false);
    state = GroupStateOf(*leaf);
    EXPECT_TRUE(state.interactable);
    EXPECT_FALSE(state.catchesTouches);
}

TEST(InterfaceGroupState, OpacityThatIsNotANumberIsRefused) {
    Runtime runtime;
    auto* group = runtime.CreateObject("Controls")->AddComponent<InterfaceGroup>();
    group->SetOpacity(0);
    LogCapture log;
    group->SetOpacity(std::nanf(""));
    EXPECT_EQ(group->Opacity(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "opacity is not a number"));
}

TEST(TextElement, KeepsItsTextAndRefusesATinyFont) {
    Runtime runtime;
    auto* text = runtime.CreateObject("Coins")->AddComponent<Text>();
    text->SetText("1250");
    EXPECT_EQ(text->GetText(), "1250");
    LogCapture log;
    text->SetFontSize(0);
    // A size that is too small is refused, not raised to 1, so the default of 32 remains.
    EXPECT_EQ(text->FontSize(), 32);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "font size must be at least 1"));
}

}  // namespace
}  // namespace Engine::Testing
