/*
 * Checks tweens that drive a plain value instead of a transform: a picture's fill, a material's
 * alpha, and a float reached through a getter and a setter. Each starts from the value it finds
 * and is stepped by the runtime to about half way, then a little past its end, where the target
 * must be met exactly. The remaining cases cover a destroyed target and missing arguments, which
 * give an inactive handle and a logged warning.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/interface/Picture.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace Platform {
namespace {

using Engine::Material;
using Engine::Runtime;
using Engine::SceneObject;

TEST(ValueTweens, PictureFillRunsFromItsCurrentAmountToTheTarget) {
    // The charge meter: fill from where it stands to full, then colour it.
    Runtime runtime;
    SceneObject* meter = runtime.CreateObject("FillerImage");
    auto* picture = meter->AddComponent<Engine::Picture>();
    picture->SetFillAmount(0.4f);
    int completed = 0;
    Tween::Fill(*picture, 1, 2.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    runtime.Advance(1.0f);
    // Half of the 2 s has passed: 0.4 + (1 - 0.4) * 0.5 = 0.7. A fill that started from 0 would
    // read 0.5.
    EXPECT_NEAR(picture->FillAmount(), 0.7f, 0.01f);
    runtime.Advance(1.05f);
    EXPECT_EQ(picture->FillAmount(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(ValueTweens, PictureFillDiesWithThePicture) {
    Runtime runtime;
    SceneObject* bar = runtime.CreateObject("HealthBar");
    auto* picture = bar->AddComponent<Engine::Picture>();
    bool completed = false;
    Tween tween = Tween::Fill(*picture, 0, 1.0f).OnComplete([&] { completed = true; });
    runtime.Advance(0.2f);
    // Only the component is destroyed and its object stays, so the tween's life must depend on the
    // picture itself.
    runtime.DestroyNow(picture);
    runtime.Advance(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST(ValueTweens, MaterialAlphaFadesWithTheEaseAskedForAndKeepsTheColour) {
    Runtime runtime;
    SceneObject* effect = runtime.CreateObject("Impact");
    auto* renderer = effect->AddComponent<Engine::MeshRenderer>(
        std::make_shared<Material>("Smoke", Engine::Color{0.2f, 0.4f, 0.6f, 1}));
    std::shared_ptr<Material> material = renderer->GetMaterial();
    int completed = 0;
    Tween::FadeAlpha(*effect, material, 0, 1.0f).SetEase(Ease::InExpo).OnComplete([&] {
        ++completed;
    });
    runtime.Advance(0.5f);
    // Ease-in exponential: barely faded half way through.
    EXPECT_NEAR(material->GetColor().a, 1 - 1.0f / 32, 0.01f);
    runtime.Advance(0.55f);
    // Red, green and blue are compared exactly: the fade may write nothing but alpha.
    EXPECT_EQ(material->GetColor(), (Engine::Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(completed, 1);
}

TEST(ValueTweens, FadeWithoutAMaterialMakesNoTween) {
    // The capture has to exist before the call that logs the warning.
    Engine::LogCapture log;
    Runtime runtime;
    SceneObject* effect = runtime.CreateObject("Impact");
    EXPECT_FALSE(Tween::FadeAlpha(*effect, nullptr, 0, 1).IsActive());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no material"));
}

TEST(ValueTweens, ValueBehindGetterAndSetterMovesFromItsCurrentValue) {
    Runtime runtime;
    SceneObject* bar = runtime.CreateObject("HealthBar");
    float fill = 0.8f;
    Tween::To(
        *bar, [&] { return fill; }, [&](float value) { fill = value; }, 0.3f, 1.0f)
        .SetEase(Ease::Linear);
    runtime.Advance(0.5f);
    // Moving downwards works the same way: 0.8 - 0.5 * 0.5 = 0.55.
    EXPECT_NEAR(fill, 0.55f, 0.01f);
    runtime.Advance(0.55f);
    // Exact equality means the last value handed to the setter is the target itself, not a sum
    // that comes close.
    EXPECT_EQ(fill, 0.3f);
}

TEST(ValueTweens, ValueTweenNeedsBothAccessors) {
    Engine::LogCapture log;
    Runtime runtime;
    SceneObject* bar = runtime.CreateObject("HealthBar");
    // One missing accessor is enough to refuse the tween, even though the setter given here is
    // valid.
    EXPECT_FALSE(Tween::To(
                     *bar, nullptr, [](float) {}, 1, 1)
                     .IsActive());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "needs a getter and a setter"));
}

}  // namespace
}  // namespace Platform
