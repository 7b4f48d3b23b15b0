/*
 * Tests the slider and the dropdown, two controls that hold a value inside limits and report
 * changes. Values set by code and values set by pointer go through the same clamping, and a report
 * is sent only when the clamped value differs from the old one. Both fixtures add a handler that
 * collects the reports in changes, so the tests can check their number, order and content. The
 * dropdown also has an open state, which the interface tracks so that one list at most is open at
 * a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/interface/Dropdown.h"
#include "engine/interface/Slider.h"
#include "engine/log/Log.h"
#include "tests/engine/interface/InterfaceFixture.h"

namespace Engine::Testing {
namespace {

class SliderTest : public InterfaceTest {
  protected:
    SliderTest() {
        // The slider runs from x = 100 to x = 500, so 400 canvas units stand for the whole range.
        slider = Box(canvasObject, "MusicSlider", {100, 100}, {500, 140})->AddComponent<Slider>();
        slider->OnValueChanged().Add([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedToTheRangeAndChangesAreReported) {
    slider->SetRange(-80, 0);
    EXPECT_EQ(slider->Value(), 0);  // 0 already lies in the new range: no change
    slider->SetValue(-20);
    slider->SetValue(-20);  // unchanged: no report
    // 15 is clamped to 0 and -500 to -80. The reports carry the clamped values, not the ones asked
    // for.
    slider->SetValue(15);
    slider->SetValue(-500);
    EXPECT_EQ(changes, (std::vector<float>{-20, 0, -80}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(SliderTest, ValueWithoutNotifyIsSilent) {
    slider->SetValueWithoutNotify(0.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, NarrowingTheRangeClampsTheValueWithAReport) {
    slider->SetRange(0, 10);
    slider->SetValue(8);
    // The value 8 no longer fits, so it drops to 5 and is reported like any other change.
    slider->SetRange(0, 5);
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(changes, (std::vector<float>{8, 5}));
}

TEST_F(SliderTest, WholeNumbersRound) {
    slider->SetRange(0, 4);
    slider->SetWholeNumbers(true);
    // 2.6 rounds to 3. The normalized 0.3 below is first spread over the range, 0.3 * 4 = 1.2, and
    // then rounded to 1.
    slider->SetValue(2.6f);
    EXPECT_EQ(slider->Value(), 3);
    slider->SetNormalizedValue(0.3f);  // 1.2
    EXPECT_EQ(slider->Value(), 1);
}

TEST_F(SliderTest, BadValuesAndRangesAreRefused) {
    slider->SetValue(0.5f);
    LogCapture log;
    // Comparisons with NaN are false, so ordinary clamping would let it through; it needs a check
    // of its own.
    slider->SetValue(std::nanf(""));
    // A minimum above the maximum is refused as a whole: neither end changes, and the value stays.
    slider->SetRange(3, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(slider->MinValue(), 0);
    EXPECT_EQ(slider->MaxValue(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "value is not a number"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a range"));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheSlider) {
    slider->SetRange(0, 2);
    // (200 - 100) / 400 = 0.25 of the way, and 0.25 * 2 = 0.5.
    Interface().PointerDown(0, {200, 120});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    // (450 - 100) / 400 = 0.875, times 2 gives 1.75. The y of 300 is outside the slider, but the
    // pointer went down on it and so keeps driving it.
    Interface().PointerMove(0, {450, 300});  // the height of the pointer does not matter
    EXPECT_FLOAT_EQ(slider->Value(), 1.75f);
    Interface().PointerMove(0, {2000, 120});  // beyond the end
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    Interface().PointerUp(0, {2000, 120});
    Interface().PointerMove(0, {100, 120});  // no longer held
    EXPECT_FLOAT_EQ(slider->Value(), 2);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    // This is the middle of the slider; if it took the press, the value would become 0.5.
    Interface().PointerDown(0, {300, 120});
    EXPECT_EQ(slider->Value(), 0);
}

class DropdownTest : public InterfaceTest {
  protected:
    DropdownTest() {
        // 200x50 at (100, 800): rows hang below it, 50 pixels each.
        object = Box(canvasObject, "GraphicsDropdown", {100, 800}, {300, 850});
        list = object->AddComponent<Dropdown>();
        list->SetOptions({"Low", "Medium", "High"});
        list->OnValueChanged().Add([this](int v) { changes.push_back(v); });
    }
    // Y grows upwards and the list starts at the box's lower edge, y = 800, so the row centres are
    // at 775, 725 and 675.
    Vector2 RowCentre(int row) const { return {200, 775.0f - 50.0f * static_cast<float>(row)}; }

    SceneObject* object;
    Dropdown* list;
    std::vector<int> changes;
};

TEST_F(DropdownTest, ValueIsTheSelectedIndexClampedToTheOptions) {
    list->SetValue(2);
    EXPECT_EQ(list->SelectedText(), "High");
    // 7 is clamped to 2, which is already selected, so there is no report. -3 then becomes 0,
    // which is one, leaving {2, 0}.
    list->SetValue(7);
    list->SetValue(-3);
    EXPECT_EQ(list->Value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    list->SetValueWithoutNotify(1);
    EXPECT_EQ(changes.size(), 2u);
    // Index 1 does not exist in a list of one, so the selection moves to 0.
    list->SetOptions({"Only"});
    EXPECT_EQ(list->Value(), 0);
    list->ClearOptions();
    EXPECT_EQ(list->SelectedText(), "");
}

TEST_F(DropdownTest, ClickOpensTheListAndARowSelects) {
    Tap({200, 825});
    // Stops the test here if the list is closed, since a tap on a row means nothing then.
    ASSERT_TRUE(list->IsExpanded());
    EXPECT_EQ(list->OptionAt(RowCentre(1)), 1);
    Tap(RowCentre(1));
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(list->Value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(DropdownTest, OpenListLiesAboveWhatIsBeneathIt) {
    // This button spans y from 600 to 790 and so covers the centre of row 2 at (200, 675). It was
    // also added after the dropdown, so by draw order alone it would win the tap.
    CountedButton& beneath = AddButton(canvasObject, "Beneath", {0, 600}, {400, 790});
    Tap({200, 825});
    Tap(RowCentre(2));
    EXPECT_EQ(list->Value(), 2);
    EXPECT_EQ(beneath.clicks, 0);
}

TEST_F(DropdownTest, PressOutsideTheOpenListOnlyClosesIt) {
    CountedButton& elsewhere = AddButton(canvasObject, "Elsewhere", {1000, 0}, {1200, 200});
    Tap({200, 825});
    // The first tap outside is used up by closing the list. Only the next one, with the list
    // closed, reaches the button.
    Tap({1100, 100});
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(elsewhere.clicks, 0);
    EXPECT_TRUE(changes.empty());
    Tap({1100, 100});
    EXPECT_EQ(elsewhere.clicks, 1);
}

TEST_F(DropdownTest, OpeningAnotherListClosesTheFirstAndHidingTheObjectClosesIt) {
    auto* other = Box(canvasObject, "Other", {1000, 800}, {1200, 850})->AddComponent<Dropdown>();
    other->SetOptions({"A", "B"});
    list->Show();
    other->Show();
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(Interface().OpenList(), other);
    // Hiding the object must also clear the interface's record of the open list; otherwise it
    // would go on pointing at a list that cannot be seen.
    other->GetSceneObject().SetActive(false);
    EXPECT_FALSE(other->IsExpanded());
    EXPECT_EQ(Interface().OpenList(), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
