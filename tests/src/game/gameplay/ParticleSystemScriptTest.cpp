/*
 * Plays an impact effect through ParticleSystemScript and follows the alpha of its material over
 * simulated time. The fixture builds one effect with a lifetime of 1 second, and MakeEffect can
 * replace it with another. A test calls PlayParticleAtPosition, advances the runtime, and compares
 * the alpha with ExpectedAlpha. All effects start from one shared material, so the tests also
 * check that each script fades a material of its own.
 */
#include "src/game/gameplay/ParticleSystemScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::ParticleEffect;
using Engine::ParticleRenderer;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// The fade's curve, written out: ease-in exponential, 2^(10(t - 1)).
float ExpectedAlpha(float progress) {
    // The alpha stays high for long and drops late: progress 0.5 gives 1 - 2^-5, about 0.97, and
    // 0.9 gives 1 - 2^-1 = 0.5. Past 1 the formula would turn negative, so the result is held at
    // 0.
    return progress >= 1 ? 0 : 1 - std::exp2(10 * (progress - 1));
}

class ParticleSystemScriptTest : public ::testing::Test {
  protected:
    // Runs after all members are initialized, so runtime and shared are ready, and the null
    // initializers of effectObject and script cannot overwrite what is set here.
    ParticleSystemScriptTest() { effectObject = MakeEffect(1); }

    // An impact effect as authored: particles, a renderer sharing the template's material,
    // and the script, on one object.
    SceneObject* MakeEffect(float lifetime) {
        // Each call also points script at the new component, so Alpha then reads the newest
        // effect. Earlier effects stay in the runtime until they are destroyed.
        SceneObject* object = nullptr;
        runtime.Construct([&] {
            object = runtime.CreateObject("Impact");
            auto* particles = object->AddComponent<ParticleEffect>();
            // Keeps the effect still until PlayParticleAtPosition is called, so that a test knows
            // when the fade began.
            particles->playOnEnable = false;
            particles->startLifetime = lifetime;
            particles->burstCount = 5;
            object->AddComponent<ParticleRenderer>(shared);
            script = object->AddComponent<ParticleSystemScript>();
        });
        return object;
    }

    // Needs a script that found its renderer at set-up, because the material is dereferenced
    // unchecked.
    float Alpha() const { return script->particleMaterial->GetColor().a; }

    Engine::Runtime runtime;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Spark", Color{1, 0.5f, 0, 0.3f});
    SceneObject* effectObject = nullptr;
    ParticleSystemScript* script = nullptr;
};

TEST_F(ParticleSystemScriptTest, SetUpTakesTheEffectAndAMaterialOfItsOwn) {
    EXPECT_EQ(script->particle.Get(), effectObject->GetComponent<ParticleEffect>());
    EXPECT_EQ(script->particleRenderer.Get(), effectObject->GetComponent<ParticleRenderer>());
    ASSERT_NE(script->particleMaterial, nullptr);
    EXPECT_NE(script->particleMaterial, shared);
    // The renderer has been switched to the script's copy as well. If it still drew with the
    // shared material, fading the copy would change nothing on screen.
    EXPECT_EQ(script->particleMaterial, script->particleRenderer->SharedMaterial());
    EXPECT_EQ(script->particleMaterial->GetColor(), shared->GetColor());
}

TEST_F(ParticleSystemScriptTest, PlayJumpsPlaysAndShowsOpaqueAtOnce) {
    script->PlayParticleAtPosition({4, 1, -2});
    EXPECT_EQ(effectObject->transform.Position(), (Vector3{4, 1, -2}));
    ASSERT_TRUE(script->particle->IsPlaying());
    ASSERT_EQ(script->particle->ParticleCount(), 5u);
    EXPECT_EQ(script->particle->Particles()[0].position, (Vector3{4, 1, -2}));
    // Only the alpha changes, from the authored 0.3 to 1, and it does so before any frame has run.
    EXPECT_EQ(script->particleMaterial->GetColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(shared->GetColor().a, 0.3f);  // the template's material is left alone
}

TEST_F(ParticleSystemScriptTest, FadesWithAnEaseInExponentialOverTheStartLifetime) {
    // A second lifetime shows that the curve stretches with startLifetime and is not tied to one
    // second.
    for (float lifetime : {1.0f, 2.5f}) {
        SCOPED_TRACE(testing::Message() << "lifetime " << lifetime);
        effectObject = MakeEffect(lifetime);
        script->PlayParticleAtPosition({});
        const double start = runtime.GetTime().time;
        for (float progress : {0.25f, 0.5f, 0.8f, 0.95f}) {
            // Advances only by what is missing to the next mark. With lifetime 2.5, going from
            // progress 0.25 to 0.5 means 1.25 minus about 0.625 seconds already played.
            runtime.Advance(
                progress * lifetime - static_cast<float>(runtime.GetTime().time - start), kFrame);
            // Read back from the clock rather than taken from progress, so the expected value fits
            // the time that really passed even if the frames end beside the mark.
            const float played = static_cast<float>(runtime.GetTime().time - start);
            EXPECT_NEAR(Alpha(), ExpectedAlpha(played / lifetime), 0.01f) << "at " << progress;
        }
        // One frame past the lifetime: clear, and the particles are gone with it.
        runtime.Advance(lifetime + kFrame - static_cast<float>(runtime.GetTime().time - start),
                        kFrame);
        EXPECT_EQ(Alpha(), 0.0f);
        EXPECT_EQ(script->particle->ParticleCount(), 0u);
        // Leaves script dangling until MakeEffect sets it again at the top of the next round.
        runtime.DestroyNow(effectObject);
    }
}

TEST_F(ParticleSystemScriptTest, ZeroLifetimeFadesOutOnTheNextFrame) {
    effectObject = MakeEffect(0);
    script->PlayParticleAtPosition({});
    EXPECT_EQ(Alpha(), 1.0f);
    runtime.Step(kFrame);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(ParticleSystemScriptTest, PlayingAgainMidFadeStartsFromOpaque) {
    script->PlayParticleAtPosition({});
    runtime.Advance(0.9f, kFrame);
    // At 0.9 of the lifetime the curve is at 0.5, so the first fade is well under way when the
    // second play comes.
    ASSERT_LT(Alpha(), 0.6f);
    script->PlayParticleAtPosition({1, 0, 0});
    runtime.Advance(0.5f, kFrame);
    // Counted from the second play this is progress 0.5, an alpha of about 0.97. Had the first
    // fade gone on, 1.4 seconds would have passed and the alpha would be 0.
    EXPECT_NEAR(Alpha(), ExpectedAlpha(0.5f), 0.02f);
    runtime.Advance(0.5f, kFrame);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(ParticleSystemScriptTest, CopiesFadeOnTheirOwn) {
    script->PlayParticleAtPosition({});
    runtime.Advance(0.5f, kFrame);
    ParticleSystemScript* original = script;
    // The copy is taken in the middle of a fade, so it must get its own material and its own
    // component references, not those of the original.
    SceneObject* copy = runtime.Instantiate(*effectObject);
    auto* copied = copy->GetComponent<ParticleSystemScript>();
    ASSERT_NE(copied->particleMaterial, original->particleMaterial);
    EXPECT_EQ(copied->particle.Get(), copy->GetComponent<ParticleEffect>());
    copied->PlayParticleAtPosition({9, 0, 0});
    runtime.Advance(0.25f, kFrame);
    // The original's fade goes on where it was; the copy's started afresh.
    EXPECT_NEAR(original->particleMaterial->GetColor().a, ExpectedAlpha(0.75f), 0.02f);
    // The original is now at progress 0.75, about 0.82, and the copy at 0.25, about 0.99. The gap
    // is far wider than the tolerance, so a shared or mixed-up fade would show.
    EXPECT_NEAR(copied->particleMaterial->GetColor().a, ExpectedAlpha(0.25f), 0.02f);
}

TEST_F(ParticleSystemScriptTest, WithoutItsPartsItOnlyMoves) {
    Engine::LogCapture log;
    SceneObject* bare = nullptr;
    ParticleSystemScript* lone = nullptr;
    runtime.Construct([&] {
        bare = runtime.CreateObject("Bare");
        lone = bare->AddComponent<ParticleSystemScript>();
    });
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "ParticleSystemScript on \"Bare\" needs"), 1);
    lone->PlayParticleAtPosition({3, 3, 3});
    EXPECT_EQ(bare->transform.Position(), (Vector3{3, 3, 3}));
    // Runs a frame after the play call to show that no fade is left behind that would reach for
    // the absent material.
    runtime.Step(kFrame);

    // Particles but no renderer: it plays without a fade.
    runtime.Construct([&] {
        bare = runtime.CreateObject("NoRenderer");
        bare->AddComponent<ParticleEffect>()->playOnEnable = false;
        lone = bare->AddComponent<ParticleSystemScript>();
    });
    lone->PlayParticleAtPosition({});
    EXPECT_TRUE(lone->particle->IsPlaying());
    runtime.Step(kFrame);
}

}  // namespace
