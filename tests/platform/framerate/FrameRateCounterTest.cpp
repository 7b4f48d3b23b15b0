/*
 * Runs frames of a known length past the counter and reads its figure back, both as a number and
 * from the Text on a child object, which the counter finds without being handed it.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/interface/Text.h"
#include "platform/framerate/FrameRateCounter.h"

namespace Platform::FrameRate {
namespace {

TEST(FrameRateCounter, CountsFramesPerRealSecondAndShowsOrHidesItsText) {
    Engine::Runtime runtime;
    Engine::SceneObject* overlay = runtime.CreateObject("FPSCounter");
    auto* text = runtime.CreateObject("Label", overlay)->AddComponent<Engine::Text>();
    auto* counter = overlay->AddComponent<FrameRateCounter>();
    // Game time stopped: the figure is about real frames.
    runtime.GetTime().timeScale = 0;
    // One second in steps of 1/50 of a second makes fifty frames.
    runtime.Advance(1.0f, 1.0f / 50);
    EXPECT_NEAR(counter->FramesPerSecond(), 50, 0.5f);
    EXPECT_EQ(text->GetText(), "50 FPS");
    EXPECT_TRUE(text->Enabled());
    counter->Show(false);
    EXPECT_FALSE(counter->IsShown());
    EXPECT_FALSE(text->Enabled());
    runtime.Advance(1.0f, 1.0f / 25);
    EXPECT_EQ(text->GetText(), "25 FPS");  // counted while hidden
    counter->Show(true);
    EXPECT_TRUE(text->Enabled());
}

}  // namespace
}  // namespace Platform::FrameRate
