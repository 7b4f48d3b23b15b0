#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transforms, EulerAnglesRoundTripInTheContentConvention) {
    const Vector3 cases[] = {{0, 90, 0}, {30, 45, 10}, {350, 10, 0}, {0, 0, 270}, {80, 200, 5}};
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles, 1e-2f);
    }
    // Yaw 90 turns forward onto right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // Pitch 90 turns forward downwards.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
}

TEST(Transforms, ChildWorldPoseComposesParentPositionRotationAndScale) {
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("parent");
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    SceneObject* child = runtime.CreateObject("child", parent);
    child->transform.SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform.Position(), {12, 0, 0});
    ExpectNear(child->transform.Forward(), Vector3::Right());
    ExpectNear(child->transform.LossyScale(), {2, 2, 2});
    ExpectNear(parent->transform.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    child->transform.SetPosition({10, 4, 0});
    ExpectNear(child->transform.LocalPosition(), {0, 2, 0});
}

TEST(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Runtime runtime;
    SceneObject* a = runtime.CreateObject("a");
    a->transform.SetPosition({5, 0, 0});
    SceneObject* b = runtime.CreateObject("b");
    b->transform.SetPosition({1, 1, 1});
    b->SetParent(a);
    ExpectNear(b->transform.Position(), {1, 1, 1});
    ExpectNear(b->transform.LocalPosition(), {-4, 1, 1});
    SceneObject* c = runtime.CreateObject("c");
    c->transform.SetLocalPosition({1, 0, 0});
    c->SetParent(a, false);
    ExpectNear(c->transform.Position(), {6, 0, 0});
    EXPECT_EQ(a->ChildCount(), 2u);
    EXPECT_EQ(runtime.Roots().size(), 1u);
}

TEST(Transforms, ParentingUnderOwnDescendantIsRefused) {
    Runtime runtime;
    SceneObject* a = runtime.CreateObject("a");
    SceneObject* b = runtime.CreateObject("b", a);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST(Transforms, LookAtPointsForwardAtTheTarget) {
    Runtime runtime;
    SceneObject* eye = runtime.CreateObject("eye");
    eye->transform.SetPosition({0, 0, 0});
    eye->transform.LookAt({3, 0, 3});
    ExpectNear(eye->transform.Forward(), Vector3{1, 0, 1}.Normalized());
    ExpectNear(eye->transform.Up(), Vector3::Up());
    EXPECT_NEAR(eye->transform.EulerAngles().y, 45.0f, 1e-3f);
}

TEST(Transforms, FindChildFollowsPaths) {
    Runtime runtime;
    SceneObject* root = runtime.CreateObject("Canvas");
    SceneObject* panel = runtime.CreateObject("Panel", root);
    SceneObject* title = runtime.CreateObject("Title", panel);
    EXPECT_EQ(root->FindChild("Panel/Title"), title);
    EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
    EXPECT_TRUE(title->IsChildOf(*root));
}

}  // namespace
}  // namespace Engine
