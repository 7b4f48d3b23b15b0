/*
 * Checks the tweens that move, turn and scale an object, in world and in local space. A table
 * pairs each kind of tween with a way to measure its progress as a fraction, so one test can check
 * easing, arrival and completion for them all. The tests after it check the exact end poses and
 * the odd inputs: a point to look at that is the object's own position, and a target that is not a
 * number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/tween/Tween.h"

namespace Platform {
namespace {

using Engine::Quaternion;
using Engine::Runtime;
using Engine::SceneObject;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A child object under a moved, turned and scaled parent, so world and local values differ.
struct Scene {
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("Parent");
    // Declared after the parent because it is created under it; the runtime comes first since it
    // creates both.
    SceneObject* object = runtime.CreateObject("Hero", parent);

    // The parent's scale doubles the child's local offset, so the child stands two units from it
    // in the world, not one. A tween that mixed up the two spaces would then miss its target.
    Scene() {
        parent->transform.SetPosition({10, 0, 0});
        parent->transform.SetRotation(Quaternion::Euler(0, 90, 0));
        parent->transform.SetLocalScale({2, 2, 2});
        object->transform.SetLocalPosition({1, 0, 0});
    }
};

struct TransformCase {
    const char* name;
    std::function<Tween(SceneObject&)> start;
    // How far along the way the object is, 0 at its start and 1 at the target.
    std::function<float(const SceneObject&, const SceneObject& before)> progress;
};

void PrintTo(const TransformCase& c, std::ostream* out) {
    *out << c.name;
}

// Projects the present position onto the straight way from start to target: from 0 to 10, standing
// at 7.5 gives 0.75. Sideways drift does not show in the result, and start and target must differ
// or it divides by zero.
float Along(const Vector3& from, const Vector3& to, const Vector3& now) {
    const Vector3 way = to - from;
    return Vector3::Dot(now - from, way) / way.SqrMagnitude();
}

// The angle turned so far as a share of the whole angle, so the two ends must not be the same
// rotation.
float Turned(const Quaternion& from, const Quaternion& to, const Quaternion& now) {
    return Quaternion::Angle(from, now) / Quaternion::Angle(from, to);
}

class TransformTweenKinds : public testing::TestWithParam<TransformCase> {};

const Vector3 kTarget{4, 5, 6};
// The parent is already turned by 90 degrees, so the world tween has 30 degrees to go and the
// local one the full 120. Both stay below a half turn, where the shortest way round is clear.
const Vector3 kAngles{0, 120, 0};
const Vector3 kPoint{10, 0, -20};

// Each measure has to read the same space as its tween: world values for move, rotate and look at,
// local ones for the rest.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransformTweenKinds,
    testing::Values(
        TransformCase{"move", [](SceneObject& o) { return Tween::Move(o, kTarget, 1.0f); },
                      [](const SceneObject& o, const SceneObject& b) {
                          return Along(b.transform.Position(), kTarget, o.transform.Position());
                      }},
        TransformCase{
            "move local", [](SceneObject& o) { return Tween::MoveLocal(o, kTarget, 1.0f); },
            [](const SceneObject& o, const SceneObject& b) {
                return Along(b.transform.LocalPosition(), kTarget, o.transform.LocalPosition());
            }},
        TransformCase{"rotate", [](SceneObject& o) { return Tween::Rotate(o, kAngles, 1.0f); },
                      [](const SceneObject& o, const SceneObject& b) {
                          return Turned(b.transform.Rotation(), Quaternion::Euler(kAngles),
                                        o.transform.Rotation());
                      }},
        TransformCase{"rotate local",
                      [](SceneObject& o) { return Tween::RotateLocal(o, kAngles, 1.0f); },
                      [](const SceneObject& o, const SceneObject& b) {
                          return Turned(b.transform.LocalRotation(), Quaternion::Euler(kAngles),
                                        o.transform.LocalRotation());
                      }},
        TransformCase{"look at", [](SceneObject& o) { return Tween::LookAt(o, kPoint, 1.0f); },
                      [](const SceneObject& o, const SceneObject& b) {
                          // Taken from the starting position, which holds for the whole tween
                          // because looking at a point turns the object without moving it.
                          const Quaternion facing =
                              Quaternion::LookRotation(kPoint - b.transform.Position());
                          return Turned(b.transform.Rotation(), facing, o.transform.Rotation());
                      }},
        TransformCase{"scale", [](SceneObject& o) { return Tween::Scale(o, kTarget, 1.0f); },
                      [](const SceneObject& o, const SceneObject& b) {
                          return Along(b.transform.LocalScale(), kTarget, o.transform.LocalScale());
                      }}));

TEST_P(TransformTweenKinds, EaseOutOnTheWayAndEndExactlyAtTheTargetCompletingOnce) {
    const TransformCase& c = GetParam();
    Scene scene;
    // A frozen copy of the starting pose to measure progress against.
    SceneObject* before = scene.runtime.CreateObject("Before", scene.parent);
    // Copying the local pose is enough to match the world pose too, because both objects have the
    // same parent.
    before->transform.CopyLocalPose(scene.object->transform);
    int completed = 0;
    // The returned tween is not kept: the runtime carries it on without a handle.
    c.start(*scene.object).OnComplete([&] { ++completed; });

    scene.runtime.Advance(0.5f);
    // The default ease (out quad) has covered three quarters of the way at half time.
    EXPECT_NEAR(c.progress(*scene.object, *before), 0.75f, 0.03f);
    // Out quad gives 1 - 0.5 * 0.5 = 0.75 here, and at that point it advances about as fast as
    // time does, so the tolerance of 0.03 leaves room for a frame of 1/60 second.
    EXPECT_EQ(completed, 0);
    // Brings the total to 1.05 seconds, just past the end of the one-second tween.
    scene.runtime.Advance(0.55f);
    EXPECT_NEAR(c.progress(*scene.object, *before), 1.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
    // A long run after the end would show a completion that is called again.
    scene.runtime.Advance(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TransformTweens, MoveEndsAtTheWorldTargetAndMoveLocalAtTheLocalOne) {
    Scene scene;
    Tween::Move(*scene.object, kTarget, 0.5f);
    scene.runtime.Advance(0.6f);
    // Compares all three coordinates, which the progress measure above cannot do, as it ignores
    // drift to the side.
    ExpectNear(scene.object->transform.Position(), kTarget);
    Tween::MoveLocal(*scene.object, kTarget, 0.5f);
    scene.runtime.Advance(0.6f);
    ExpectNear(scene.object->transform.LocalPosition(), kTarget);
}

TEST(TransformTweens, RotateEndsAtTheWorldAnglesAndRotateLocalAtTheLocalOnes) {
    Scene scene;
    // Turning about three axes at once also shows whether the angles are combined in the same
    // order as in Quaternion::Euler.
    const Vector3 angles{-45, 30, 10};
    Tween::Rotate(*scene.object, angles, 0.5f);
    scene.runtime.Advance(0.6f);
    // Compares rotations, not angles, because different sets of angles can describe the same
    // rotation.
    EXPECT_LT(Quaternion::Angle(scene.object->transform.Rotation(), Quaternion::Euler(angles)),
              0.05f);
    Tween::RotateLocal(*scene.object, angles, 0.5f);
    scene.runtime.Advance(0.6f);
    EXPECT_LT(Quaternion::Angle(scene.object->transform.LocalRotation(), Quaternion::Euler(angles)),
              0.05f);
}

TEST(TransformTweens, LookAtFacesThePointAndHoldsStillOnIt) {
    Runtime runtime;
    SceneObject* hero = runtime.CreateObject("Hero");
    // The point lies straight behind a hero who faces forward, so this is a half turn, where no
    // way round is shorter than the other.
    Tween::LookAt(*hero, {0, 0, -5}, 0.2f);
    runtime.Advance(0.25f);
    EXPECT_LT(Vector3::Angle(hero->transform.Forward(), Vector3::Back()), 0.1f);

    const Quaternion facing = hero->transform.Rotation();
    // The hero's own position gives no direction to face, so the rotation must stay as it was.
    Tween::LookAt(*hero, hero->transform.Position(), 0.2f);
    runtime.Advance(0.25f);
    EXPECT_LT(Quaternion::Angle(hero->transform.Rotation(), facing), 0.01f);
}

TEST(TransformTweens, TargetThatIsNotANumberMakesNoTween) {
    // Has to exist before the tween is asked for, because the warning is logged while it is being
    // made.
    Engine::LogCapture log;
    Runtime runtime;
    SceneObject* hero = runtime.CreateObject("Hero");
    Tween tween = Tween::Move(*hero, {NAN, 0, 0}, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    // Chained calls on a tween that was not made must do no harm, so callers need not check it
    // first.
    tween.SetDelay(1).OnComplete([] {});
    runtime.Advance(1.0f);
    EXPECT_EQ(hero->transform.Position(), Vector3::Zero());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "A move tween of \"Hero\" was given a value that is not a number"));
}

}  // namespace
}  // namespace Platform
