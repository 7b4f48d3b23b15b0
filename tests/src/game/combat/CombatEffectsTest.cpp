// The small effects beside the melee combat: the local camera shaker, the blood flash and the
// scene restarter.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "src/game/combat/CameraShake.h"
#include "src/game/combat/CharacterBlood.h"
#include "src/game/combat/DebugRestarter.h"

namespace {

constexpr float kFrame = 1.0f / 50;

TEST(CameraShakeTest, ShakesWithinReachWhileTheTimeRunsThenRestsWhereItWas) {
    Engine::Runtime runtime;
    Engine::SceneObject* camera = runtime.CreateObject("Camera");
    camera->transform.SetLocalPosition({1, 2, 3});
    auto* shaker = camera->AddComponent<CameraShake>();
    runtime.Step(kFrame);
    // Nothing assigned camTransform, so after the first frame the shaker has fallen back to its
    // own object.
    EXPECT_EQ(shaker->camTransform.Get(), camera);
    // Duration and amount are static, so they are set on the class and not on this one shaker.
    CameraShake::shakeDuration = 0.2f;
    CameraShake::shakeAmount = 0.5f;
    bool moved = false;
    // Ten frames of 0.02 s use up the 0.2 s. The offset is measured from the authored place in
    // each frame, so drift that added up would break the limit.
    for (int frame = 0; frame < 10; ++frame) {
        runtime.Step(kFrame);
        const float away =
            (camera->transform.LocalPosition() - Engine::Vector3{1, 2, 3}).Magnitude();
        EXPECT_LE(away, 0.5f + 1e-4f);
        moved = moved || away > 0;
    }
    EXPECT_TRUE(moved);
    runtime.Advance(1.0f, kFrame);
    EXPECT_EQ(CameraShake::shakeDuration, 0);
    EXPECT_EQ(CameraShake::shakeAmount, 0);
    EXPECT_EQ(camera->transform.LocalPosition(), (Engine::Vector3{1, 2, 3}));
    // Static values outlive this runtime. Left at 0, the amount would carry over to whatever runs
    // later in the same process.
    CameraShake::shakeAmount = 0.7f;
}

TEST(CharacterBloodTest, StartsOpaqueAndFire1TurnsItToFadingRed) {
    Engine::Runtime runtime;
    auto material = std::make_shared<Engine::Material>("Skin");
    Engine::SceneObject* fx = runtime.CreateObject("BloodFX");
    auto* blood = runtime.CreateObject("Character")->AddComponent<CharacterBlood>();
    // The null entry checks that an empty material slot is skipped without stopping the work on
    // the real one.
    blood->mat = {material, nullptr};
    blood->bloodFX = fx;
    runtime.Step(kFrame);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(material->RenderQueue(), -1);
    EXPECT_FLOAT_EQ(material->GetFloat("_SrcBlend"), 1);
    EXPECT_FLOAT_EQ(material->GetColor().r, 0.5f);
    EXPECT_FALSE(blood->startFade);

    // The left Control key stands for Fire1 here; the press is seen in the next step, which
    // already switches the blending and begins the fade.
    runtime.Service<Engine::Input>().InjectKeyDown(Engine::Key::LeftControl);
    runtime.Step(kFrame);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_TRUE(blood->startFade);
    EXPECT_EQ(material->RenderQueue(), 3000);
    EXPECT_FLOAT_EQ(material->GetFloat("_DstBlend"), 10);
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FLOAT_EQ(material->GetColor().r, 1);
    EXPECT_NEAR(material->GetColor().a, 0.9f, 1e-5f);
    runtime.Step(kFrame);
    // Alpha falls by 0.1 from one frame to the next, 0.9 to 0.8, with no further key event.
    EXPECT_NEAR(material->GetColor().a, 0.8f, 1e-5f);
}

TEST(DebugRestarterTest, ReloadsTheOpenScene) {
    Engine::Runtime runtime;
    int builds = 0;
    // The builder runs once per load, so the counter tells a real reload from a scene that merely
    // stayed open.
    runtime.Scenes().Register("Arena", [&](Engine::Runtime& r) {
        ++builds;
        r.CreateObject("Restarter")->AddComponent<DebugRestarter>();
    });
    ASSERT_TRUE(runtime.Scenes().LoadNow("Arena"));
    EXPECT_EQ(builds, 1);
    runtime.FindObjectOfType<DebugRestarter>()->OnRestart();
    // Frames are run before the check, so the reload does not have to happen inside OnRestart
    // itself.
    runtime.Advance(0.5f, kFrame);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Arena");
}

}  // namespace
