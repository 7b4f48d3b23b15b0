// The frame-rate readout: 60 frames asked for, the text refreshed on real time only.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/interface/Text.h"
#include "engine/io/Application.h"
#include "src/game/enemies/FPSSimple.h"

namespace {

TEST(FPSSimple, AsksForSixtyFramesAndRefreshesEverySecondOfRealTime) {
    Engine::Runtime rt;
    auto* text = rt.CreateObject("FpsText")->AddComponent<Engine::Text>();
    FPSSimple* fps = nullptr;
    rt.Construct([&] {
        fps = rt.CreateObject("FPS")->AddComponent<FPSSimple>();
        fps->_fpsText = text;
    });
    EXPECT_EQ(rt.Service<Engine::Application>().TargetFrameRate(), 60);
    rt.GetTime().timeScale = 0.1f;  // slowed game time leaves the readout alone
    // Frame times that are exact in binary, so the whole numbers are too.
    rt.Step(1.0f / 32);
    rt.Step(1.0f / 32);
    EXPECT_EQ(text->GetText(), "FPS: 32");
    rt.Advance(0.9f, 1.0f / 64);
    EXPECT_EQ(text->GetText(), "FPS: 32") << "not refreshed within the second";
    rt.Advance(0.2f, 1.0f / 64);
    EXPECT_EQ(text->GetText(), "FPS: 64");
}

}  // namespace
