/*
 * Copies a small object tree and checks what the copy shares with the original and what it gets
 * for itself. References to objects or components inside the tree must lead to their counterparts
 * in the copy, while references to outside objects stay as they are. Plain fields are copied, and
 * the copy's components then wake on their own once they are active. The fixture builds a hero
 * with a child hand that holds a weapon, and a separate enemy as the outside object.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

struct Weapon : Component {
    int damage = 1;
};

struct Wielder : Component {
    Ref<Weapon> weapon;       // inside the cloned tree: remapped
    Ref<SceneObject> hand;    // inside: remapped
    Ref<SceneObject> target;  // outside: kept
    std::vector<Ref<SceneObject>> fingers;
    // An ordinary field, so a copy starts with the original's count and adds its own wakes to it.
    int wakes = 0;
    void Wake() override { ++wakes; }
};

// A unique_ptr member removes the implicit copy constructor, which makes this component impossible
// to copy.
struct Uncopyable : Component {
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

class Cloning : public ::testing::Test {
  protected:
    Cloning() {
        original = runtime.CreateObject("hero");
        original->SetTag("Player");
        original->SetLayer(8);
        original->transform.SetPosition({1, 2, 3});
        hand = runtime.CreateObject("hand", original);
        // Relative to the hero at (1, 2, 3), so the hand's world position is (1, 3, 3).
        hand->transform.SetLocalPosition({0, 1, 0});
        weapon = hand->AddComponent<Weapon>();
        // Differs from the default of 1, so a copy that was merely constructed anew would be
        // noticed.
        weapon->damage = 5;
        target = runtime.CreateObject("enemy");
        wielder = original->AddComponent<Wielder>();
        wielder->weapon = weapon;
        wielder->hand = hand;
        wielder->target = target;
        // One inside and one outside reference, to show that references held in a vector follow
        // the same rule as single ones.
        wielder->fingers = {hand, target};
    }
    Runtime runtime;
    SceneObject* original;
    SceneObject* hand;
    SceneObject* target;
    Weapon* weapon;
    Wielder* wielder;
};

TEST_F(Cloning, ReferencesInsideTheTreePointAtTheCopy) {
    SceneObject* copy = runtime.Instantiate(*original);
    // The copy is dereferenced below, so a null must end the test here.
    ASSERT_NE(copy, nullptr);
    auto* copiedWielder = copy->GetComponent<Wielder>();
    SceneObject* copiedHand = copy->FindChild("hand");
    ASSERT_NE(copiedWielder, nullptr);
    ASSERT_NE(copiedHand, nullptr);
    EXPECT_NE(copiedWielder, wielder);
    EXPECT_EQ(copiedWielder->hand.Get(), copiedHand);
    EXPECT_EQ(copiedWielder->weapon.Get(), copiedHand->GetComponent<Weapon>());
    EXPECT_EQ(copiedWielder->weapon->damage, 5);
    EXPECT_EQ(copiedWielder->target.Get(), target);
    EXPECT_EQ(copiedWielder->fingers[0].Get(), copiedHand);
    EXPECT_EQ(copiedWielder->fingers[1].Get(), target);
    // The original is untouched.
    EXPECT_EQ(wielder->hand.Get(), hand);
    EXPECT_EQ(wielder->weapon.Get(), weapon);
}

TEST_F(Cloning, CopyKeepsNameTagLayerPoseAndWakesOnce) {
    SceneObject* copy = runtime.Instantiate(*original);
    EXPECT_EQ(copy->Name(), "hero");
    EXPECT_EQ(copy->Tag(), "Player");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_EQ(copy->transform.Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->FindChild("hand")->transform.Position(), (Vector3{1, 3, 3}));
    // Fields are copied (the original woke once), then the copy wakes once itself.
    EXPECT_EQ(copy->GetComponent<Wielder>()->wakes, wielder->wakes + 1);
}

TEST_F(Cloning, CopyUnderAParentKeepsTheLocalPose) {
    SceneObject* holder = runtime.CreateObject("holder");
    holder->transform.SetPosition({10, 0, 0});
    // The hand keeps its local (0, 1, 0) and not its world position, so under a holder at (10, 0,
    // 0) it lands at (10, 1, 0).
    SceneObject* copy = runtime.Instantiate(*hand, holder);
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(copy->transform.Position(), (Vector3{10, 1, 0}));
}

TEST_F(Cloning, CopiesOfInactiveObjectsStayInactiveAndAsleep) {
    original->SetActive(false);
    // The count is copied along with the other fields. Clearing it first means that any wake seen
    // in the copy is its own.
    wielder->wakes = 0;
    SceneObject* copy = runtime.Instantiate(*original);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Wielder>()->wakes, 0);
    // Activation makes up for the wake that was held back while the copy was inactive.
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Wielder>()->wakes, 1);
}

TEST_F(Cloning, DestroyingTheOriginalLeavesTheCopyIntact) {
    SceneObject* copy = runtime.Instantiate(*original);
    runtime.DestroyNow(original);
    auto* copiedWielder = copy->GetComponent<Wielder>();
    // Both references lead into the copy's own tree, so destroying the original must not empty
    // them.
    EXPECT_TRUE(copiedWielder->weapon);
    EXPECT_TRUE(copiedWielder->hand);
}

TEST_F(Cloning, ComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    LogCapture capture;
    // Placed on the child next to the weapon, to show that one failing component costs neither its
    // object nor its neighbour.
    hand->AddComponent<Uncopyable>();
    SceneObject* copy = runtime.Instantiate(*original);
    EXPECT_EQ(copy->FindChild("hand")->GetComponent<Uncopyable>(), nullptr);
    EXPECT_NE(copy->FindChild("hand")->GetComponent<Weapon>(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be copied"));
}

}  // namespace
}  // namespace Engine
