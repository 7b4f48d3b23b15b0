/*
 * Plays particle effects in simulated time and checks how many particles they emit, where these
 * are and how long they live. `Make` builds an effect that does not start by itself; the test
 * adjusts it, calls `Play` and advances the runtime in small frames. Bursts and steady emission
 * are mostly tested apart by setting the other to zero, and long lifetimes keep deaths from
 * disturbing the counts. The later tests check that a burst made when it is first read equals one
 * made by the next update.
 */
#include "engine/particles/ParticleEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleEffectTest : public ::testing::Test {
  protected:
    // An effect on an active object at (5, 0, 0), not yet playing.
    ParticleEffect* Make(float lifetime, int burst, float rate = 0, float duration = 1) {
        // Inside `Construct` the component wakes only after the settings are made. Without it,
        // `playOnEnable` could still be on when the effect wakes, and a burst with default
        // settings would come first.
        runtime.Construct([&] {
            object = runtime.CreateObject("Impact");
            object->transform.SetPosition({5, 0, 0});
            effect = object->AddComponent<ParticleEffect>();
            effect->playOnEnable = false;
            effect->startLifetime = lifetime;
            effect->burstCount = burst;
            effect->emissionRate = rate;
            effect->duration = duration;
        });
        return effect;
    }

    Runtime runtime;
    SceneObject* object = nullptr;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, PlayBurstsAtTheObjectAndParticlesDieAfterTheirLifetime) {
    Make(0.5f, 8);
    effect->startSpeed = 0;
    EXPECT_FALSE(effect->IsAlive());
    effect->Play();
    ASSERT_EQ(effect->ParticleCount(), 8u);
    for (const Particle& particle : effect->Particles()) {
        EXPECT_EQ(particle.position, (Vector3{5, 0, 0}));
        EXPECT_EQ(particle.lifetime, 0.5f);
    }
    // The two steps lie on either side of the lifetime of 0.5 s: at 0.45 s all eight live, at 0.55
    // s none do.
    runtime.Advance(0.45f, kFrame);
    EXPECT_EQ(effect->ParticleCount(), 8u);
    runtime.Advance(0.1f, kFrame);
    EXPECT_EQ(effect->ParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, ParticlesMoveInWorldSpace) {
    Make(2, 20);
    effect->startSpeed = 3;
    effect->Play();
    object->transform.SetPosition({-50, 0, 0});  // the effect jumps away
    runtime.Advance(0.5f, kFrame);
    for (const Particle& particle : effect->Particles()) {
        // Each has flown 1.5 m from where it was emitted, whatever the object did since.
        EXPECT_NEAR(Vector3::Distance(particle.position, {5, 0, 0}), 1.5f, 1e-3f);
    }
}

TEST_F(ParticleEffectTest, EmissionRateFillsTheCycleThenAOneShotEffectStops) {
    // Particles live for 10 s, so none die during the test and the count equals the number
    // emitted: 20 per second gives about 10 after half a second and 20 after the full cycle.
    Make(10, 0, 20, 1);
    effect->Play();
    runtime.Advance(0.5f, kFrame);
    EXPECT_NEAR(static_cast<float>(effect->ParticleCount()), 10, 1);
    EXPECT_TRUE(effect->IsPlaying());
    // At 1.1 s the cycle of 1 s is over. The effect no longer plays, but counts as alive while its
    // particles last.
    runtime.Advance(0.6f, kFrame);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    const size_t emitted = effect->ParticleCount();
    EXPECT_NEAR(static_cast<float>(emitted), 20, 1);
    runtime.Advance(1, kFrame);
    EXPECT_EQ(effect->ParticleCount(), emitted);
}

TEST_F(ParticleEffectTest, LoopingEffectBurstsEveryCycle) {
    Make(10, 4, 0, 0.5f);
    effect->looping = true;
    effect->Play();
    runtime.Advance(1.2f, kFrame);  // cycles start at 0, 0.5 and 1.0
    EXPECT_TRUE(effect->IsPlaying());
    // Three bursts of four, none of which has died yet.
    EXPECT_EQ(effect->ParticleCount(), 12u);
}

TEST_F(ParticleEffectTest, PlayWhileEmittingDoesNotRestart) {
    Make(10, 3, 0, 1);
    effect->Play();
    runtime.Advance(0.5f, kFrame);
    effect->Play();
    // The second call changes nothing: no new burst, and the cycle time runs on instead of going
    // back to zero.
    EXPECT_EQ(effect->ParticleCount(), 3u);
    EXPECT_NEAR(effect->CycleTime(), 0.5f, kFrame);
    runtime.Advance(0.6f, kFrame);  // the cycle has ended: playing again starts afresh
    effect->Play();
    // The first three particles are still alive and the new burst adds three more, so a restart
    // does not clear the old ones.
    EXPECT_EQ(effect->ParticleCount(), 6u);
    EXPECT_EQ(effect->CycleTime(), 0.0f);
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndClearRemovesParticles) {
    Make(10, 5, 100, 5);
    effect->Play();
    runtime.Advance(0.1f, kFrame);
    effect->Stop();
    // The burst of 5 plus about 10 from 0.1 s at 100 per second. The exact number depends on the
    // frames, so it is recorded and compared later.
    const size_t afterStop = effect->ParticleCount();
    runtime.Advance(0.5f, kFrame);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), afterStop);
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0u);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, PlaysOnEnableAndClearsOnDisable) {
    Make(10, 5);
    // The object is already active, so setting this starts nothing by itself; switching it off and
    // on again does.
    effect->playOnEnable = true;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 5u);
    object->SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, BadSettingsStayBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float lifetime, rate, duration;
        int burst;
        bool looping;
    };
    // Each row spoils one or two settings and leaves the rest harmless. The looping row would
    // burst without end within a single frame if a cycle of no length were taken literally.
    const Case cases[] = {
        {"lifetime not a number", nan, 0, 1, 5, false},
        {"negative lifetime", -1, 0, 1, 5, false},
        {"negative rate and burst", 1, -50, 1, -5, false},
        {"rate not a number", 1, nan, 1, 0, false},
        {"looping with no duration", 10, 0, 0, 5, true},
        {"huge burst", 10, 0, 1, 1 << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.lifetime, c.burst, c.rate, c.duration);
        effect->looping = c.looping;
        // Low enough that the huge burst and the endless looping would clearly exceed it if it
        // were not applied.
        effect->maxParticles = 100;
        effect->Play();
        runtime.Advance(0.5f, kFrame);
        EXPECT_LE(effect->ParticleCount(), 100u);
        // A lifetime that is not a number or not positive yields no particles at all, rather than
        // ones that never die.
        if (!std::isfinite(c.lifetime) || c.lifetime <= 0) {
            EXPECT_EQ(effect->ParticleCount(), 0u);
        }
        // The next `Make` overwrites the pointers, so the old effect has to go first or it would
        // keep running in the same runtime.
        runtime.DestroyNow(object);
    }
}

// Play takes the burst's place and settings at once; its particles are made when first
// needed. Whether that is a read straight after Play or the next frame's update, they are the
// same particles.
TEST_F(ParticleEffectTest, BurstKeepsThePlaceAndSettingsOfItsPlay) {
    for (bool readAtOnce : {true, false}) {
        SCOPED_TRACE(readAtOnce ? "read at once" : "read after a frame");
        Make(0.5f, 4);
        effect->startSpeed = 0;
        effect->Play();
        // From here on everything the burst depends on is changed, while its particles may not
        // exist yet. They must still show the values from the moment of `Play`.
        object->transform.SetPosition({-50, 0, 0});
        effect->startLifetime = 9;
        effect->startSize = 3;
        effect->startColor = Color::Red();
        if (!readAtOnce) runtime.Step(kFrame);
        ASSERT_EQ(effect->ParticleCount(), 4u);
        for (const Particle& particle : effect->Particles()) {
            EXPECT_EQ(particle.position, (Vector3{5, 0, 0}));
            EXPECT_EQ(particle.lifetime, 0.5f);
            // The size and colour expected are the defaults, as `Make` sets neither.
            EXPECT_EQ(particle.size, 0.2f);
            EXPECT_EQ(particle.color, Color::White());
            // Read at once, the particles are new; made by the update, they have also aged by that
            // one frame.
            EXPECT_FLOAT_EQ(particle.age, readAtOnce ? 0 : kFrame);
        }
        runtime.DestroyNow(object);
    }
}

TEST_F(ParticleEffectTest, BurstDirectionsDoNotDependOnWhenTheyAreRead) {
    std::vector<Vector3> directions[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets a runtime of its own, so both start from the same state and differ only in
        // when the burst is made. The exact comparison of velocities therefore needs directions
        // that repeat from one runtime to the next.
        Runtime fresh;
        ParticleEffect* played = nullptr;
        fresh.Construct([&] {
            played = fresh.CreateObject("Impact")->AddComponent<ParticleEffect>();
            played->burstCount = 6;  // plays when it wakes, after this
        });
        if (run == 1) fresh.Step(0);  // made by the update, aged by a frame of no time
        for (const Particle& particle : played->Particles())
            directions[run].push_back(particle.velocity);
    }
    ASSERT_EQ(directions[0].size(), 6u);
    EXPECT_EQ(directions[0], directions[1]);
}

TEST_F(ParticleEffectTest, StopPlayAndClearBeforeTheBurstIsMade) {
    Make(10, 3);
    effect->Play();
    // Stopping ends emission but does not drop the burst already asked for, so the second `Play`
    // brings the total to 3 + 3 = 6.
    effect->Stop();
    effect->Play();  // a second burst
    EXPECT_EQ(effect->ParticleCount(), 6u);
    EXPECT_TRUE(effect->IsAlive());
    effect->Stop();
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0u);
    EXPECT_FALSE(effect->IsAlive());
    // A frame after the clear shows that no burst was left waiting to be made by the update.
    runtime.Step(kFrame);
    EXPECT_TRUE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, EffectPlayedAfterItsUpdateShowsItsBurstThatFrame) {
    // Calls `Play` in each frame's late update, after the effect has had its own update. In the
    // second frame the effect is still emitting, so that call does nothing.
    struct LatePlayer : Component {
        Ref<ParticleEffect> target;
        void LateUpdate() override { target->Play(); }
    };
    Make(10, 5);
    runtime.CreateObject("Player")->AddComponent<LatePlayer>()->target = effect;
    runtime.Step(kFrame);
    ASSERT_EQ(effect->Particles().size(), 5u);  // as the frame's drawing reads them
    EXPECT_EQ(effect->Particles()[0].age, 0.0f);
    runtime.Step(kFrame);
    // The burst missed the first frame's update and had age zero; the second frame's update is the
    // first to age it.
    EXPECT_FLOAT_EQ(effect->Particles()[0].age, kFrame);
}

}  // namespace
}  // namespace Engine
