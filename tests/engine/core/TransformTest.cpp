/*
 * Checks how objects are placed in the world and how they hang together in a tree. The first tests
 * cover rotations and the sums that turn a local pose into a world pose and back through the
 * parents. Some compare within a tolerance and others ask for equal values, where two ways of
 * setting or reading a pose must not differ. The rest cover changes of parent, searches by path or
 * name, and the order of children while some leave, return or are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Compares each component by itself with an absolute tolerance, for values that float rounding may
// shift.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transforms, EulerAnglesRoundTripInTheContentConvention) {
    // The angles come back in the range from 0 to 360 in which they are given: a pitch of 350 must
    // not return as -10.
    const Vector3 cases[] = {{0, 90, 0}, {30, 45, 10}, {350, 10, 0}, {0, 0, 270}, {80, 200, 5}};
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        // The tolerance is wider than the default because these are degrees, in the hundreds.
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
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90
    // turns it to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    ExpectNear(child->transform.Position(), {12, 0, 0});
    ExpectNear(child->transform.Forward(), Vector3::Right());
    ExpectNear(child->transform.LossyScale(), {2, 2, 2});
    ExpectNear(parent->transform.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    child->transform.SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw leaves y alone,
    // and dividing by the scale gives 2.
    ExpectNear(child->transform.LocalPosition(), {0, 2, 0});
}

// Physics compares the poses it last wrote with what it reads, so the pose read in one walk
// and the pose read part by part must agree to the bit, and setting both at once must leave
// what setting them one after the other does.
TEST(Transforms, TheWorldPoseInOneWalkIsExactlyThePartsReadAlone) {
    Runtime runtime;
    // Null makes the first bone a root; each later one becomes the child of the one before, six
    // levels deep. The uneven turns and scales make rounding differ if two ways of reading did
    // their sums in another order.
    SceneObject* object = nullptr;
    for (int depth = 0; depth < 6; ++depth) {
        object = runtime.CreateObject("bone", object);
        object->transform.SetLocalPosition({0.3f * depth, 0.7f, -0.2f});
        object->transform.SetLocalEulerAngles({17.0f * depth, 31, 5.5f});
        object->transform.SetLocalScale({1.1f, 0.9f, 1.0f + 0.05f * depth});
    }
    const Transform& transform = object->transform;
    const Transform::WorldPose world = transform.World();
    EXPECT_EQ(world.position, transform.Position());
    EXPECT_EQ(world.rotation, transform.Rotation());
    EXPECT_EQ(world.scale, transform.LossyScale());

    const Vector3 position{3, -2, 9};
    const Quaternion rotation = Quaternion::Euler(10, 200, 45);
    // Shares the parent, so equal world poses must give equal local ones. Its own scale differs,
    // but that has no part in its local position or rotation.
    SceneObject* twin = runtime.CreateObject("twin", object->Parent());
    object->transform.SetPositionAndRotation(position, rotation);
    twin->transform.SetPosition(position);
    twin->transform.SetRotation(rotation);
    EXPECT_EQ(object->transform.LocalPosition(), twin->transform.LocalPosition());
    EXPECT_EQ(object->transform.LocalRotation(), twin->transform.LocalRotation());
    // What it returns is the pose it now has, as read afterwards, under a parent and at a root.
    for (SceneObject* placedObject : {object, runtime.CreateObject("root")}) {
        const Transform::WorldPose returned =
            placedObject->transform.PlaceAndGetWorld(position, rotation);
        const Transform::WorldPose read = placedObject->transform.World();
        EXPECT_EQ(returned.position, read.position);
        EXPECT_EQ(returned.rotation, read.rotation);
        EXPECT_EQ(returned.scale, read.scale);
    }
}

// A parent at the world's own pose leaves the local pose equal to the world one; a parent at
// the origin that is turned or scaled does not.
TEST(Transforms, PlacingUnderAParentAtTheOriginMatchesTheGeneralSum) {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 eulerDegrees;
        Vector3 scale;
    };
    // Rows two and three share the first row's position, so a short cut that looked at position
    // alone would fail them. World (3, -2, 9) becomes local (-9, -2, 3) under the turned parent, x
    // 1.5 under the scaled one and z 5 under the moved one.
    const Case cases[] = {
        {"at the world's pose", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"at the origin, turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
        {"at the origin, scaled", {0, 0, 0}, {0, 0, 0}, {2, 1, 1}},
        {"moved", {0, 0, 4}, {0, 0, 0}, {1, 1, 1}},
    };
    const Vector3 position{3, -2, 9};
    const Quaternion rotation = Quaternion::Euler(10, 200, 45);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime runtime;
        SceneObject* parent = runtime.CreateObject("parent");
        parent->transform.SetLocalPosition(c.position);
        parent->transform.SetLocalEulerAngles(c.eulerDegrees);
        parent->transform.SetLocalScale(c.scale);
        SceneObject* placed = runtime.CreateObject("placed", parent);
        SceneObject* twin = runtime.CreateObject("twin", parent);
        placed->transform.SetPositionAndRotation(position, rotation);
        twin->transform.SetPosition(position);
        twin->transform.SetRotation(rotation);
        // The local values must be equal, since both objects convert the same pose under the same
        // parent.
        EXPECT_EQ(placed->transform.LocalPosition(), twin->transform.LocalPosition());
        EXPECT_EQ(placed->transform.LocalRotation(), twin->transform.LocalRotation());
        // The world position gets a tolerance, as going to local and back may round.
        const Vector3 read = placed->transform.Position();
        EXPECT_NEAR(read.x, position.x, 1e-4f);
        EXPECT_NEAR(read.y, position.y, 1e-4f);
        EXPECT_NEAR(read.z, position.z, 1e-4f);
    }
}

TEST(Transforms, LocalRotationsAreKeptAtUnitLength) {
    Runtime runtime;
    Transform& transform = runtime.CreateObject("o")->transform;
    // Components are in the order x, y, z, w, so this is the identity at twice its length.
    transform.SetLocalRotation({0, 0, 0, 2});
    EXPECT_EQ(transform.LocalRotation(), Quaternion::Identity());
    // The length of (0, 3, 0, 4) is 5, so y becomes 3 / 5 = 0.6.
    transform.SetLocalRotation({0, 3, 0, 4});
    EXPECT_NEAR(Quaternion::Dot(transform.LocalRotation(), transform.LocalRotation()), 1, 1e-6f);
    EXPECT_NEAR(transform.LocalRotation().y, 0.6f, 1e-6f);
    // One already of unit length is kept as it is.
    const Quaternion unit = Quaternion::Euler(12, 34, 56);
    transform.SetLocalRotation(unit);
    // Dividing again by a length that rounds to almost 1 could change the last bits, so equality
    // is asked for here.
    EXPECT_EQ(transform.LocalRotation(), unit);
}

TEST(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Runtime runtime;
    SceneObject* a = runtime.CreateObject("a");
    a->transform.SetPosition({5, 0, 0});
    SceneObject* b = runtime.CreateObject("b");
    b->transform.SetPosition({1, 1, 1});
    // By default the world pose stays and the local one is worked out anew: (1, 1, 1) less (5, 0,
    // 0) is (-4, 1, 1).
    b->SetParent(a);
    ExpectNear(b->transform.Position(), {1, 1, 1});
    ExpectNear(b->transform.LocalPosition(), {-4, 1, 1});
    SceneObject* c = runtime.CreateObject("c");
    c->transform.SetLocalPosition({1, 0, 0});
    // With false the local pose stays, so the object moves in the world: (1, 0, 0) plus the
    // parent's (5, 0, 0).
    c->SetParent(a, false);
    ExpectNear(c->transform.Position(), {6, 0, 0});
    EXPECT_EQ(a->ChildCount(), 2u);
    // Both children have left the roots, so only `a` remains.
    EXPECT_EQ(runtime.Roots().Count(), 1u);
}

TEST(Transforms, ParentingUnderOwnDescendantIsRefused) {
    Runtime runtime;
    SceneObject* a = runtime.CreateObject("a");
    SceneObject* b = runtime.CreateObject("b", a);
    // Would close a loop of parents, which a walk up to the root could never leave.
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
    // The target is level with the eye, so the turn is a pure yaw of 45 degrees and up does not
    // tilt.
    ExpectNear(eye->transform.Up(), Vector3::Up());
    EXPECT_NEAR(eye->transform.EulerAngles().y, 45.0f, 1e-3f);
}

TEST(Transforms, FindChildFollowsPaths) {
    Runtime runtime;
    SceneObject* root = runtime.CreateObject("Canvas");
    SceneObject* panel = runtime.CreateObject("Panel", root);
    SceneObject* title = runtime.CreateObject("Title", panel);
    // The path starts below the object it is asked of, so it leaves out "Canvas".
    EXPECT_EQ(root->FindChild("Panel/Title"), title);
    EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
    // True for a grandchild too: any ancestor counts, not just the direct parent.
    EXPECT_TRUE(title->IsChildOf(*root));
}

TEST(Transforms, FindDescendantSearchesDepthFirstByName) {
    Runtime runtime;
    SceneObject* root = runtime.CreateObject("Hero");
    SceneObject* spine = runtime.CreateObject("Spine", root);
    SceneObject* deepHand = runtime.CreateObject("Hand", runtime.CreateObject("Arm", spine));
    runtime.CreateObject("Hand", root);  // later in depth-first order than the one above
    // The deeper hand wins, because Spine's whole branch is searched before the next child of the
    // root. A search level by level would find the other one.
    EXPECT_EQ(root->FindDescendant("Hand"), deepHand);
    EXPECT_EQ(root->FindDescendant("Spine"), spine);
    EXPECT_EQ(root->FindDescendant("Hero"), nullptr) << "the object itself is no descendant";
    EXPECT_EQ(spine->FindDescendant("Missing"), nullptr);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Uses each pointer it is given, so walking the list must pass over children that have left.
std::vector<std::string> NamesOf(const ChildList& list) {
    std::vector<std::string> names;
    for (SceneObject* object : list)
        names.push_back(object->Name());
    return names;
}

TEST(Hierarchy, ChildrenKeepTheirOrderThroughRemovalsAndCompaction) {
    Runtime runtime;
    SceneObject* pool = runtime.CreateObject("pool");
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 5; ++i)
        copies.push_back(runtime.CreateObject(std::to_string(i), pool));
    // Takes out one child by moving it and another by destroying it, the two ways a place in the
    // list falls empty.
    copies[1]->SetParent(nullptr);
    runtime.DestroyNow(copies[3]);
    // Checked before the end of the frame: walking, counting and indexing must agree on the three
    // that are left even without compaction.
    EXPECT_EQ(NamesOf(pool->Children()), (std::vector<std::string>{"0", "2", "4"}));
    EXPECT_EQ(pool->ChildCount(), 3u);
    EXPECT_EQ(pool->GetChild(1)->Name(), "2");
    // Only the order of the two values matters; they need not follow on from each other.
    EXPECT_LT(pool->GetChild(0)->SiblingOrder(), pool->GetChild(1)->SiblingOrder());
    copies[1]->SetParent(pool);  // back at the end
    runtime.Step(0.01f);         // compaction at the end of the frame
    EXPECT_EQ(NamesOf(pool->Children()), (std::vector<std::string>{"0", "2", "4", "1"}));
    // The index counts the children present, so the one that came back is number 3 although five
    // were made.
    EXPECT_EQ(pool->GetChild(3), copies[1]);
    EXPECT_EQ(pool->FindChild("4"), copies[4]);
}

TEST(Hierarchy, ThousandsOfMovesBetweenTwoParentsStayConsistent) {
    Runtime runtime;
    SceneObject* a = runtime.CreateObject("a");
    SceneObject* b = runtime.CreateObject("b");
    std::vector<SceneObject*> items;
    for (int i = 0; i < 2000; ++i)
        items.push_back(runtime.CreateObject("x", a));
    for (int round = 0; round < 3; ++round) {
        // Walks the test's own array, since SetParent changes the child lists while the loop runs.
        for (SceneObject* item : items)
            item->SetParent(item->Parent() == a ? b : a);
        // Lets the end of the frame compact the lists between rounds, so the next round starts on
        // compacted ones.
        runtime.Step(0.01f);
    }
    // An odd number of rounds leaves all of them under `b`.
    EXPECT_EQ(a->ChildCount(), 0u);
    EXPECT_EQ(b->ChildCount(), 2000u);
    // Each round moved the items in array order and each joined at the end, so the children must
    // stand in that order.
    size_t index = 0;
    for (SceneObject* child : b->Children())
        EXPECT_EQ(child, items[index++]);
}

}  // namespace
}  // namespace Engine
