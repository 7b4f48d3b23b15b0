/*
 * Checks how a number becomes short text and how that text then lives on a canvas. The first test
 * feeds a table of values to the formatter alone. The others build a scene with a canvas, the
 * numbers component and a camera, show values at world points and step the runtime to see the
 * texts rise, fade, hide and go. Texts are reached by index, oldest first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "platform/damagenumbers/CompactNumber.h"
#include "platform/damagenumbers/FloatingNumbers.h"

namespace Platform::DamageNumbers {
namespace {

// A small negative value must not read as "-0", a value past the largest unit stops at 999Q+ with
// its sign kept, and not-a-number and both infinities read as "0".
TEST(CompactNumber, FormatsEveryValueAsSafeShortText) {
    struct Case {
        double value;
        const char* text;
    };
    // From a thousand up, a figure below ten keeps one decimal unless that is zero, and a larger
    // one has none. Rounding can carry into the next unit: 999.6 rounds to 1000 and reads 1K, and
    // 999'950 is 999.95K and reads 1M. 9960 is 9.96K, which rounds to 10 and so loses its decimal.
    const Case cases[] = {
        {0, "0"},
        {0.4, "0"},
        {-0.3, "0"},
        {-5, "-5"},
        {12.6, "13"},
        {999, "999"},
        {999.4, "999"},
        {999.6, "1K"},
        {1000, "1K"},
        {1234, "1.2K"},
        {1250, "1.3K"},
        {9949, "9.9K"},
        {9960, "10K"},
        {12000, "12K"},
        {-12345, "-12K"},
        {999'400, "999K"},
        {999'950, "1M"},
        {1e6, "1M"},
        {2.5e9, "2.5B"},
        {7e12, "7T"},
        {4.2e15, "4.2Q"},
        {1e300, "999Q+"},
        {-1e300, "-999Q+"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCompact(c.value), c.text) << c.value;
}

// Members are initialised in the order they are declared: runtime must come first, since the
// helpers create objects in it, and canvas before numbers, which is attached to it.
struct NumberScene {
    Engine::Runtime runtime;
    Engine::SceneObject* canvas = MakeCanvas();
    FloatingNumbers* numbers = canvas->AddComponent<FloatingNumbers>();
    Engine::Camera* camera = MakeCamera();

    Engine::SceneObject* MakeCanvas() {
        Engine::SceneObject* object = runtime.CreateObject("FloatingTextManager");
        object->AddComponent<Engine::Canvas>();
        return object;
    }
    Engine::Camera* MakeCamera() {
        Engine::SceneObject* object = runtime.CreateObject("Camera");
        object->transform.SetPosition({0, 0, -10});
        return object->AddComponent<Engine::Camera>();
    }
    Engine::Vector2 CentreOf(size_t index) const {
        const Engine::Text* text = numbers->ShownText(index);
        return Engine::CanvasRectOf(text->GetSceneObject()).Centre();
    }
};

TEST(FloatingNumbers, ATextRisesFromItsPointFadesAndGoes) {
    NumberScene scene;
    scene.runtime.Step(1.0f / 60);
    scene.numbers->Show(1234, {0, 0, 0});
    ASSERT_EQ(scene.numbers->ShownCount(), 1u);
    EXPECT_EQ(scene.numbers->ShownText(0)->GetText(), "1.2K");
    // The point straight ahead shows at the screen's centre.
    EXPECT_NEAR(scene.CentreOf(0).x, 960, 0.5f);
    EXPECT_NEAR(scene.CentreOf(0).y, 540, 0.5f);
    const float startY = scene.CentreOf(0).y;
    scene.runtime.Advance(0.4f);
    // The point climbs 1.5 units a second, so 0.6 after 0.4 seconds.
    EXPECT_NEAR(scene.numbers->ShownPosition(0).y, 1.5f * 0.4f, 0.05f);
    EXPECT_GT(scene.CentreOf(0).y, startY);
    EXPECT_FLOAT_EQ(scene.numbers->ShownText(0)->GetColor().a, 1);  // fading starts half way
    // Now 0.75 seconds in, the text is partly faded; the wide bounds keep the check from depending
    // on exact frame times.
    scene.runtime.Advance(0.35f);
    const float alpha = scene.numbers->ShownText(0)->GetColor().a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    scene.runtime.Advance(0.3f);
    EXPECT_EQ(scene.numbers->ShownCount(), 0u);
    // Gives the text's object one more frame to leave the canvas after the count has dropped.
    scene.runtime.Step(1.0f / 60);
    EXPECT_EQ(scene.canvas->ChildCount(), 0u);
}

TEST(FloatingNumbers, StylesBadValuesAndTheCap) {
    NumberScene scene;
    scene.numbers->styles.push_back({"critical", {1, 0, 0, 1}, 72, 3, 2});
    Engine::LogCapture log;
    scene.numbers->Show(50, {0, 0, 0}, "critical");
    EXPECT_EQ(scene.numbers->ShownText(0)->GetColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(scene.numbers->ShownText(0)->FontSize(), 72);
    scene.numbers->Show(std::nan(""), {0, 0, 0}, "fancy");
    scene.numbers->Show(7, {0, 0, 0}, "fancy");
    EXPECT_EQ(scene.numbers->ShownText(1)->GetText(), "0");
    EXPECT_FLOAT_EQ(scene.numbers->ShownText(1)->FontSize(), 48);  // "default"
    // Two calls asked for "fancy", yet the warning comes once.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "have no style \"fancy\"; using \"default\""),
              1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "a value that is not a number is shown as 0"),
              1);
    // Three texts are up by now: 50, 0 and 7. With the cap at 3 the next one pushes out 50, and
    // "0" moves to index 0.
    scene.numbers->maxShown = 3;
    scene.numbers->Show(8, {0, 0, 0});
    EXPECT_EQ(scene.numbers->ShownCount(), 3u);
    EXPECT_EQ(scene.numbers->ShownText(0)->GetText(), "0");  // the oldest went
}

TEST(FloatingNumbers, APointBehindTheCameraIsNotShown) {
    NumberScene scene;
    // The camera is at z = -10 looking along +z, so this point is ten units behind it. The text is
    // kept but its object is inactive, and the half turn below brings it back.
    scene.numbers->Show(5, {0, 0, -20});
    EXPECT_FALSE(scene.numbers->ShownText(0)->GetSceneObject().ActiveSelf());
    scene.camera->GetTransform().SetEulerAngles({0, 180, 0});
    scene.runtime.Step(1.0f / 60);
    EXPECT_TRUE(scene.numbers->ShownText(0)->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace Platform::DamageNumbers
