/*
 * Drives tweens by stepping a Runtime's clock and reads the results from the target's transform, a
 * completion callback and the Tween handle. A tween is started by a static function and tuned by
 * chained setters, then moves only as the runtime advances; the handle can end it early. Callbacks
 * write to locals captured by reference, so the runtime must be advanced while those locals are
 * still in scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

namespace Platform {
namespace {

using Engine::Runtime;
using Engine::SceneObject;
using Engine::Vector3;

// The runtime has to be declared before the object, because members are initialised in order and
// the object is created by it. The pointer is not owned here: one test destroys the object through
// the runtime.
struct Scene {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("Enemy");
};

TEST(TweenLifecycle, DelayWaitsAndTheStartIsReadWhenItEnds) {
    Scene scene;
    int completed = 0;
    Tween::Move(*scene.object, {0, 0, 10}, 0.3f)
        .SetDelay(0.1f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completed; });
    scene.runtime.Advance(0.05f);
    EXPECT_EQ(scene.object->transform.Position(), Vector3::Zero());
    // Moved elsewhere during the delay: the tween starts from there.
    scene.object->transform.SetPosition({0, 0, 4});
    scene.runtime.Advance(0.2f);  // 0.15 s into the move: half way
    // With the start read after the delay the path is 4 to 10, so half way is 4 + 6 / 2 = 7. A
    // start read at creation would give 5. The tolerance of 0.2 is about 0.01 s of movement at 20
    // units a second.
    EXPECT_NEAR(scene.object->transform.Position().z, 7.0f, 0.2f);
    EXPECT_EQ(completed, 0);
    scene.runtime.Advance(0.2f);
    EXPECT_EQ(scene.object->transform.Position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(completed, 1);
}

TEST(TweenLifecycle, GameTimeByDefaultRealTimeOnRequest) {
    Scene scene;
    SceneObject* screen = scene.runtime.CreateObject("Screen");
    // Advance takes real seconds; a scale of 0 stops game time while real time goes on, which
    // separates the two clocks.
    scene.runtime.GetTime().timeScale = 0;
    bool gameDone = false, realDone = false;
    Tween::Scale(*scene.object, {2, 2, 2}, 0.5f).OnComplete([&] { gameDone = true; });
    Tween::Scale(*screen, {2, 2, 2}, 0.5f).SetRealTime().OnComplete([&] { realDone = true; });
    scene.runtime.Advance(0.6f);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(scene.object->transform.LocalScale(), Vector3::One());
    EXPECT_TRUE(realDone);
    EXPECT_EQ(screen->transform.LocalScale(), (Vector3{2, 2, 2}));

    // At half speed 0.9 s real adds 0.45 s of game time, just short of the 0.5 s duration; another
    // 0.2 s real brings it to 0.55 s.
    scene.runtime.GetTime().timeScale = 0.5f;
    scene.runtime.Advance(0.9f);
    EXPECT_FALSE(gameDone);
    scene.runtime.Advance(0.2f);
    EXPECT_TRUE(gameDone);
}

TEST(TweenLifecycle, KilledTweenStopsWhereItIsWithoutCompleting) {
    Scene scene;
    bool completed = false;
    Tween tween =
        Tween::Move(*scene.object, {0, 0, 10}, 1.0f).OnComplete([&] { completed = true; });
    scene.runtime.Advance(0.5f);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Only bounds are checked, since no ease is set here and the exact half-way value depends on
    // the default one.
    const Vector3 stopped = scene.object->transform.Position();
    EXPECT_GT(stopped.z, 0.0f);
    EXPECT_LT(stopped.z, 10.0f);
    scene.runtime.Advance(1.0f);
    EXPECT_EQ(scene.object->transform.Position(), stopped);
    EXPECT_FALSE(completed);
    tween.Kill(true);  // already dead: nothing happens
    EXPECT_FALSE(completed);
}

TEST(TweenLifecycle, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    Scene scene;
    int completed = 0;
    Tween tween = Tween::Move(*scene.object, {0, 0, 10}, 1.0f).SetDelay(0.5f).OnComplete([&] {
        ++completed;
    });
    scene.runtime.Advance(0.2f);
    // The kill comes 0.2 s in, still inside the 0.5 s delay, so the jump to the end must work for
    // a move that has not begun.
    tween.Kill(true);
    EXPECT_EQ(scene.object->transform.Position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(completed, 1);
    scene.runtime.Advance(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenLifecycle, KillAllEndsEveryTweenOfTheTargetOnly) {
    Scene scene;
    SceneObject* other = scene.runtime.CreateObject("Other");
    Tween::Move(*scene.object, {0, 0, 10}, 1.0f);
    Tween::Scale(*scene.object, {3, 3, 3}, 1.0f);
    Tween::Move(*other, {0, 0, 10}, 1.0f);
    scene.runtime.Advance(0.2f);
    // The result is the number of tweens ended: the move and the scale of this object. The second
    // call below finds none left and returns 0.
    EXPECT_EQ(Tween::KillAll(*scene.object), 2);
    const Vector3 position = scene.object->transform.Position();
    scene.runtime.Advance(1.0f);
    EXPECT_EQ(scene.object->transform.Position(), position);
    EXPECT_EQ(other->transform.Position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(Tween::KillAll(*scene.object), 0);
}

TEST(TweenLifecycle, TweenDiesWithItsObjectWithoutCompleting) {
    Scene scene;
    bool completed = false;
    Tween tween =
        Tween::Move(*scene.object, {0, 0, 10}, 1.0f).OnComplete([&] { completed = true; });
    scene.runtime.Advance(0.2f);
    // The handle outlives its target here, so asking it whether it is active must still work. The
    // service's count shows that the tween has gone from there too.
    scene.runtime.Destroy(scene.object);
    scene.runtime.Advance(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(scene.runtime.Service<TweenService>().ActiveCount(), 0u);
}

TEST(TweenLifecycle, CompletionMayStartTheNextTweenOfTheSameObject) {
    // The charge meter: fill up, then drain, then fill again.
    Scene scene;
    float fill = 0;
    std::vector<std::pair<std::string, float>> ends;
    // Both are declared before either is assigned, as each lambda reaches the other by reference.
    // Captured by value, drain would still be empty when charge copied it.
    std::function<void()> charge, drain;
    auto get = [&] { return fill; };
    auto set = [&](float value) { fill = value; };
    charge = [&] {
        Tween::To(*scene.object, get, set, 1, 0.5f).OnComplete([&] {
            ends.emplace_back("full", fill);
            drain();
        });
    };
    drain = [&] {
        Tween::To(*scene.object, get, set, 0, 0.25f).OnComplete([&] {
            ends.emplace_back("empty", fill);
            charge();
        });
    };
    charge();
    // The ends fall at about 0.5, 0.75, 1.25 and 1.5 s; 1.55 s covers four of them and stops well
    // before the next "full" near 2.0 s.
    scene.runtime.Advance(1.55f);
    using End = std::pair<std::string, float>;
    EXPECT_EQ(ends, (std::vector<End>{{"full", 1}, {"empty", 0}, {"full", 1}, {"empty", 0}}));
}

TEST(TweenLifecycle, ZeroOrNegativeDurationEndsOnTheNextTweenStep) {
    Scene scene;
    int completed = 0;
    Tween::Scale(*scene.object, {5, 5, 5}, 0).OnComplete([&] { ++completed; });
    Tween::Scale(*scene.object, {5, 5, 5}, -1).OnComplete([&] { ++completed; });
    // Completion must wait for a step: OnComplete is chained after the tween is made, so one that
    // finished at creation would have no callback yet.
    EXPECT_EQ(completed, 0);
    scene.runtime.Step(1.0f / 60);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(scene.object->transform.LocalScale(), (Vector3{5, 5, 5}));
}

TEST(TweenLifecycle, EmptyHandleDoesNothing) {
    Tween tween;
    // Every setter has to return a handle that can be chained further, even when there is no tween
    // behind it.
    tween.SetEase(Ease::Linear).SetDelay(1).SetRealTime().OnComplete([] {}).Kill(true);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenLifecycle, TweensRunAfterLateUpdate) {
    // Starts at -1 so that a reading of 0 proves LateUpdate ran and saw the untouched position.
    struct Follower : Engine::Component {
        float seenInLateUpdate = -1;
        void LateUpdate() override { seenInLateUpdate = GetTransform().LocalPosition().x; }
    };
    Scene scene;
    auto* follower = scene.object->AddComponent<Follower>();
    // A duration of 0 ends the move within the single step below, so the same frame shows x = 0 in
    // LateUpdate and x = 1 afterwards.
    Tween::MoveLocal(*scene.object, {1, 0, 0}, 0);
    scene.runtime.Step(1.0f / 60);
    EXPECT_EQ(follower->seenInLateUpdate, 0.0f);
    EXPECT_EQ(scene.object->transform.LocalPosition().x, 1.0f);
}

}  // namespace
}  // namespace Platform
