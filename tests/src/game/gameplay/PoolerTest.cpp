/*
 * Checks how Pooler fills, hands out, takes back and grows its sets of copies. A pool is built
 * with its PoolerObject entries already set, makes inactive copies of each template on waking, and
 * ReturnObject later activates an idle one. Copies come back through their RemoveFromScene timer,
 * through ReturnToParent, or by being switched off directly, and the tests cover each way. A copy
 * counts as idle by its own active flag, which the fixture and the tests read through ActiveSelf.
 * The objects belong to the runtime, so the raw pointers here hold only while those objects live.
 */
#include "src/game/gameplay/Pooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/RemoveFromScene.h"

namespace {

using Engine::LogLevel;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// Counts how often a copy's enable handling runs.
struct EnableCounter : Engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Leaves addMore, removeManual and useOriginalRotation at their defaults. Tests that need them set
// them on the returned entry before it goes to MakePool.
PoolerObject Entry(std::string name, SceneObject* pObject, int count, float lifetime = 5) {
    PoolerObject entry;
    entry.name = std::move(name);
    entry.pObject = pObject;
    entry.maxToInstantiate = count;
    entry.lifetime = lifetime;
    return entry;
}

// Keeps the order of the children, so comparing the list also checks the order in which copies
// were made.
std::vector<std::string> ChildNames(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.Children())
        names.push_back(child->Name());
    return names;
}

// Rotations are composed from parent and child, which brings rounding, so an exact comparison
// would be too strict.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b) < 0.01f;
}

class PoolerTest : public ::testing::Test {
  protected:
    PoolerTest() {
        // The template lives in the scene, inactive, as authored templates do.
        crate = runtime.CreateObject("Crate");
        crate->transform.SetEulerAngles({0, 30, 0});
        crate->SetActive(false);
        // Added once the template is inactive, so its own OnEnable does not run here. The counts
        // read later come from copies being handed out.
        crate->AddComponent<EnableCounter>();
    }

    // Builds the pool with its entries set before it wakes, as a scene builder does.
    Pooler* MakePool(std::vector<PoolerObject> entries) {
        // The entries must be in place before the callback ends, because the copies are made when
        // the pool wakes. A further call points pool and pooler at the new pool.
        runtime.Construct([&] {
            pool = runtime.CreateObject("Pool");
            pooler = pool->AddComponent<Pooler>();
            pooler->spawnedObjects = std::move(entries);
        });
        return pooler;
    }

    // Uses one fixed position and, with the last argument true, a world rotation. A null parent
    // leaves the copy under the pool.
    SceneObject* Request(std::string_view name, SceneObject* parent = nullptr) {
        return pooler->ReturnObject(name, {1, 2, 3}, parent, Quaternion::Identity(), true);
    }

    Engine::Runtime runtime;
    SceneObject* crate = nullptr;
    SceneObject* pool = nullptr;
    Pooler* pooler = nullptr;
};

TEST_F(PoolerTest, SetUpMakesInactiveTimedCopiesUnderThePool) {
    PoolerObject entry = Entry("Bullet", crate, 3, 2.5f);
    entry.removeManual = true;
    MakePool({entry});
    EXPECT_EQ(ChildNames(*pool), (std::vector<std::string>{"Bullet0", "Bullet1", "Bullet2"}));
    const PoolerObject& made = pooler->spawnedObjects[0];
    ASSERT_EQ(made.objectsInPool.size(), 3u);
    for (const auto& copy : made.objectsInPool) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), pool);
        // The template has no such component, so the pool itself adds it to each copy and passes
        // on the entry's lifetime and removeManual.
        auto* remover = copy->GetComponent<RemoveFromScene>();
        ASSERT_NE(remover, nullptr);
        EXPECT_EQ(remover->maxTime, 2.5f);
        EXPECT_TRUE(remover->removeManual);
        EXPECT_NE(copy->GetComponent<EnableCounter>(), nullptr);
    }
    EXPECT_EQ(pooler->parentContainer.Get(), pool);
}

TEST_F(PoolerTest, EntryNamesChooseContainerAndCopyNames) {
    struct Case {
        const char* entryName;
        bool withDialogs;
        const char* container;  // null: the entry gets no copies
        std::vector<std::string> copyNames;
    };
    // A name with "pallet" or "Pallet" in it gives copies the plain template name without a
    // number. One with "notification" or "Notification" puts them under Dialogs, or makes none if
    // that object is absent. Both rules can apply at once, as in "notificationPallet".
    const std::vector<Case> cases = {
        {"Bullet", true, "Pool", {"Bullet0", "Bullet1"}},
        {"woodpallet", true, "Pool", {"Crate", "Crate"}},
        {"Pallet_Big", true, "Pool", {"Crate", "Crate"}},
        {"notification", true, "Dialogs", {"notification0", "notification1"}},
        {"RewardNotification", true, "Dialogs", {"RewardNotification0", "RewardNotification1"}},
        {"notificationPallet", true, "Dialogs", {"Crate", "Crate"}},
        {"RewardNotification", false, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entryName) + (c.withDialogs ? " with" : " without") +
                     " Dialogs");
        // Each case has a runtime of its own, so a Dialogs object from an earlier case cannot be
        // found. The local runtime and pool hide the fixture's members of the same names.
        Engine::Runtime runtime;
        SceneObject* templateObject = runtime.CreateObject("Crate");
        templateObject->SetActive(false);
        // Created before the pool wakes, since the pool looks for its dialog container during
        // set-up.
        SceneObject* dialogs = c.withDialogs ? runtime.CreateObject("Dialogs") : nullptr;
        SceneObject* poolObject = nullptr;
        Pooler* pool = nullptr;
        runtime.Construct([&] {
            poolObject = runtime.CreateObject("Pool");
            pool = poolObject->AddComponent<Pooler>();
            pool->spawnedObjects = {Entry(c.entryName, templateObject, 2)};
        });
        EXPECT_EQ(pool->dialogContainer.Get(), dialogs);
        const auto& copies = pool->spawnedObjects[0].objectsInPool;
        ASSERT_EQ(copies.size(), c.copyNames.size());
        // Does not run for the case without copies, so its null container name is not compared.
        for (size_t i = 0; i < copies.size(); ++i) {
            EXPECT_EQ(copies[i]->Name(), c.copyNames[i]);
            EXPECT_EQ(copies[i]->Parent()->Name(), c.container);
        }
    }
}

TEST_F(PoolerTest, HandsOutTheFirstIdleCopyAtThePosition) {
    MakePool({Entry("Bullet", crate, 3)});
    SceneObject* first = Request("Bullet");
    SceneObject* second = Request("Bullet");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Name(), "Bullet0");
    EXPECT_EQ(second->Name(), "Bullet1");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->transform.Position(), (Vector3{1, 2, 3}));
    // currentIndex is the list position of the copy handed out last: 1 after the second request,
    // and 0 again once the first copy is reused.
    EXPECT_EQ(pooler->spawnedObjects[0].currentIndex, 1);
    // Put back: the first copy is the first idle one again.
    pooler->ReturnToParent(first);
    EXPECT_EQ(Request("Bullet"), first);
    EXPECT_EQ(pooler->spawnedObjects[0].currentIndex, 0);
}

TEST_F(PoolerTest, GrowsByAddMoreAmountWhenEveryCopyIsInUse) {
    PoolerObject entry = Entry("Bullet", crate, 3);
    entry.addMore = true;
    MakePool({entry});
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Request("Bullet"), nullptr);
    // The three copies are all in use, so this request adds five more, at positions 3 to 7, and
    // hands out the first of them.
    SceneObject* fourth = Request("Bullet");
    const PoolerObject& grown = pooler->spawnedObjects[0];
    ASSERT_NE(fourth, nullptr);
    // Copies made by growth are named after the template and their number, not after the entry,
    // hence "Crate3" and not "Bullet3".
    EXPECT_EQ(fourth->Name(), "Crate3");
    EXPECT_EQ(grown.maxToInstantiate, 8);
    EXPECT_EQ(grown.currentIndex, 3);
    ASSERT_EQ(grown.objectsInPool.size(), 8u);
    EXPECT_EQ(grown.objectsInPool[3].Get(), fourth);
    EXPECT_EQ(grown.objectsInPool[7]->Name(), "Crate7");
    for (size_t i = 4; i < 8; ++i) {
        EXPECT_FALSE(grown.objectsInPool[i]->ActiveSelf());
        EXPECT_EQ(grown.objectsInPool[i]->Parent(), pool);
        EXPECT_NE(grown.objectsInPool[i]->GetComponent<RemoveFromScene>(), nullptr);
    }
}

TEST_F(PoolerTest, HandsOutNothingWhenUsedUpAndNotAllowedToGrow) {
    MakePool({Entry("Bullet", crate, 2)});
    ASSERT_NE(Request("Bullet"), nullptr);
    ASSERT_NE(Request("Bullet"), nullptr);
    EXPECT_EQ(Request("Bullet"), nullptr);
    EXPECT_EQ(pooler->spawnedObjects[0].objectsInPool.size(), 2u);
    // A refused request leaves the entry as it was, so the pool can serve again as soon as a copy
    // comes back.
    EXPECT_EQ(pooler->spawnedObjects[0].maxToInstantiate, 2);
}

TEST_F(PoolerTest, UnknownNamesHandOutAndDisableNothing) {
    MakePool({Entry("Bullet", crate, 2)});
    Engine::LogCapture log;
    EXPECT_EQ(Request("Rocket"), nullptr);
    EXPECT_EQ(Request("bullet"), nullptr);  // names are exact
    EXPECT_EQ(log.Count(LogLevel::Warning, "Pooler: no entry is named \"Rocket\""), 1);
    // One copy has to be active here, or the check after the disabling call would prove nothing.
    SceneObject* copy = Request("Bullet");
    pooler->DisableAllInstanceOfObject("Rocket");
    EXPECT_TRUE(copy->ActiveSelf());
}

TEST_F(PoolerTest, CopiesReturnAfterTheirLifetimeAndEnableAfresh) {
    MakePool({Entry("Spark", crate, 2, 1)});
    SceneObject* copy = Request("Spark");
    runtime.Advance(0.9f, kFrame);
    EXPECT_TRUE(copy->ActiveSelf());
    // Brings the total to 1.1 seconds, just past the lifetime of 1, so the timer has put the copy
    // back.
    runtime.Advance(0.2f, kFrame);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(Request("Spark"), copy);
    // One enable for each of the two requests. A reused copy goes through OnEnable again, and
    // components can restart there.
    EXPECT_EQ(copy->GetComponent<EnableCounter>()->enables, 2);
}

TEST_F(PoolerTest, ZeroLifetimeCopyIsIdleAgainAfterOneFrame) {
    MakePool({Entry("Flash", crate, 1, 0)});
    SceneObject* copy = Request("Flash");
    ASSERT_TRUE(copy->ActiveSelf());
    runtime.Step(kFrame);
    EXPECT_FALSE(copy->ActiveSelf());
    // The second round shows that the timer starts anew on each use: the same copy is active when
    // handed out and idle again after one more frame.
    EXPECT_EQ(Request("Flash"), copy);
    runtime.Step(kFrame);
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(PoolerTest, ManualCopiesStayActiveUntilPutBack) {
    // With lifetime 0 the timer would normally take the copy back after a single frame, so staying
    // active for 10 seconds can only be due to removeManual.
    PoolerObject entry = Entry("Shield", crate, 1, 0);
    entry.removeManual = true;
    MakePool({entry});
    SceneObject* hand = runtime.CreateObject("Hand");
    SceneObject* copy = Request("Shield", hand);
    runtime.Advance(10, kFrame);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(Request("Shield"), nullptr);
    pooler->ReturnToParent(copy);
    // Putting a copy back also moves it from the hand to the pool, so it does not remain tied to
    // the life of its last parent.
    EXPECT_EQ(copy->Parent(), pool);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(Request("Shield"), copy);
}

TEST_F(PoolerTest, RotationFollowsTheEntryAndTheRequest) {
    const Quaternion requested = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* what;
        bool useOriginalRotation;
        bool localRotation;
        bool withParent;
        float worldYaw;
    };
    // The parent is turned 90 degrees, the pool 10, the template 30.
    const std::vector<Case> cases = {
        {"template rotation under a parent", true, false, true, 30},
        {"template rotation under the pool", true, true, false, 30},
        {"world rotation under a parent", false, true, true, 45},
        {"world rotation under the pool", false, true, false, 45},
        {"local rotation under a parent", false, false, true, 135},
        {"local rotation under the pool", false, false, false, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime runtime;
        SceneObject* templateObject = runtime.CreateObject("Crate");
        templateObject->transform.SetEulerAngles({0, 30, 0});
        templateObject->SetActive(false);
        SceneObject* parent = runtime.CreateObject("Parent");
        parent->transform.SetPosition({10, 0, 0});
        parent->transform.SetEulerAngles({0, 90, 0});
        Pooler* pool = nullptr;
        runtime.Construct([&] {
            SceneObject* poolObject = runtime.CreateObject("Pool");
            poolObject->transform.SetEulerAngles({0, 10, 0});
            pool = poolObject->AddComponent<Pooler>();
            PoolerObject entry = Entry("Crate", templateObject, 1);
            entry.useOriginalRotation = c.useOriginalRotation;
            pool->spawnedObjects = {entry};
        });
        SceneObject* copy = pool->ReturnObject("Crate", {1, 2, 3}, c.withParent ? parent : nullptr,
                                               requested, c.localRotation);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(SameRotation(copy->transform.Rotation(), Quaternion::Euler(0, c.worldYaw, 0)))
            << "yaw " << copy->transform.EulerAngles().y;
        // The position is a world position in every case. Taken as local, it would land elsewhere
        // under a parent that is moved by 10 and turned.
        EXPECT_LT(Vector3::Distance(copy->transform.Position(), {1, 2, 3}), 1e-4f);
        EXPECT_EQ(copy->Parent()->Name(), c.withParent ? "Parent" : "Pool");
    }
}

TEST_F(PoolerTest, DisableAllDeactivatesEveryCopyOfTheEntry) {
    MakePool({Entry("Bullet", crate, 3), Entry("Spark", crate, 1)});
    for (int i = 0; i < 3; ++i)
        Request("Bullet");
    SceneObject* spark = Request("Spark");
    pooler->DisableAllInstanceOfObject("Bullet");
    for (const auto& copy : pooler->spawnedObjects[0].objectsInPool)
        EXPECT_FALSE(copy->ActiveSelf());
    // Set back from 2, where the third request had left it.
    EXPECT_EQ(pooler->spawnedObjects[0].currentIndex, 0);
    EXPECT_TRUE(spark->ActiveSelf());
}

TEST_F(PoolerTest, CopyUnderAnInactiveParentIsStillInUse) {
    MakePool({Entry("Bullet", crate, 2)});
    SceneObject* parent = runtime.CreateObject("Parent");
    SceneObject* first = Request("Bullet", parent);
    parent->SetActive(false);
    // The copy is inactive in the hierarchy but its own flag is still on. Treating it as idle
    // would hand the same object to two users.
    ASSERT_FALSE(first->ActiveInHierarchy());
    SceneObject* second = Request("Bullet");
    EXPECT_NE(second, first);
    // Both copies are in use now, the hidden one included, so nothing is left to give.
    EXPECT_EQ(Request("Bullet"), nullptr);
}

TEST_F(PoolerTest, CopiesSwitchedOffByOtherCodeAreHandedOutInListOrder) {
    MakePool({Entry("Bullet", crate, 4)});
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 4; ++i)
        copies.push_back(Request("Bullet"));
    // Switched off in reverse order on purpose. The copy at position 1 still comes out before the
    // one at position 2, so the search follows the list and not the order of release.
    copies[2]->SetActive(false);
    copies[1]->SetActive(false);
    EXPECT_EQ(Request("Bullet"), copies[1]);
    EXPECT_EQ(Request("Bullet"), copies[2]);
    EXPECT_EQ(Request("Bullet"), nullptr);
    // Switching a copy on and off many times keeps the pool's bookkeeping small.
    for (int i = 0; i < 1000; ++i) {
        copies[3]->SetActive(false);
        copies[3]->SetActive(true);
    }
    // After 1000 switches the hints still number at most one per copy, 4 here. Adding one on each
    // switch without a limit would make them grow for as long as the game runs.
    EXPECT_LE(pooler->spawnedObjects[0].idleHints.Size(), copies.size());
}

TEST_F(PoolerTest, CopySwitchedOffUnderAnInactiveParentIsFoundFirst) {
    MakePool({Entry("Bullet", crate, 3)});
    SceneObject* parent = runtime.CreateObject("Parent");
    SceneObject* first = Request("Bullet", parent);
    parent->SetActive(false);
    EXPECT_EQ(Request("Bullet")->Name(), "Bullet1");
    first->SetActive(false);  // its RemoveFromScene is already off and does not hear of it
    // Bullet2 is idle as well and has not been used yet, but the first copy stands earlier in the
    // list and must win.
    EXPECT_EQ(Request("Bullet"), first);
    // Handed out under a parent that is already off, and switched off there.
    SceneObject* again = Request("Bullet", parent);
    // Bullet0 and Bullet1 are both active at this point, so Bullet2 is the only one left.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Bullet2");
    again->SetActive(false);
    EXPECT_EQ(Request("Bullet"), again);
}

TEST_F(PoolerTest, CopyWhoseTimerWasRemovedIsStillFoundWhenIdle) {
    MakePool({Entry("Bullet", crate, 2)});
    SceneObject* first = Request("Bullet");
    Request("Bullet");
    // With the timer disabled beforehand, it cannot report the switch-off that follows. The pool
    // must still find the copy by its flag, so the hints alone cannot decide what is idle.
    first->GetComponent<RemoveFromScene>()->SetEnabled(false);
    first->SetActive(false);
    EXPECT_EQ(Request("Bullet"), first);
}

TEST_F(PoolerTest, DestroyedCopiesAreSkipped) {
    MakePool({Entry("Bullet", crate, 2)});
    SceneObject* parent = runtime.CreateObject("Parent");
    Request("Bullet", parent);
    runtime.DestroyNow(parent);  // takes the handed-out copy with it
    // The list still holds a handle to the destroyed copy. The search has to step over it and
    // reach Bullet1, and the disabling call below has to do the same.
    SceneObject* next = Request("Bullet");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Name(), "Bullet1");
    EXPECT_EQ(Request("Bullet"), nullptr);
    pooler->DisableAllInstanceOfObject("Bullet");
    EXPECT_FALSE(next->ActiveSelf());
}

TEST_F(PoolerTest, GrowthWithoutATemplateHandsOutNothing) {
    PoolerObject entry = Entry("Bullet", crate, 1);
    entry.addMore = true;
    MakePool({entry});
    ASSERT_NE(Request("Bullet"), nullptr);
    // The template is an ordinary scene object and can go before the pool does. Growth then has
    // nothing to copy from.
    runtime.DestroyNow(crate);
    Engine::LogCapture log;
    EXPECT_EQ(Request("Bullet"), nullptr);
    // The limit must not rise when no copy was made, or it would drift away from what the list
    // holds.
    EXPECT_EQ(pooler->spawnedObjects[0].maxToInstantiate, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Pooler: the entry \"Bullet\" is used up"), 1);
}

TEST_F(PoolerTest, NotificationEntryWithoutDialogsGrowsUnderThePool) {
    // It got no copies at set-up, though it asks for three.
    PoolerObject entry = Entry("notification", crate, 3);
    entry.addMore = true;
    MakePool({entry});
    ASSERT_TRUE(pooler->spawnedObjects[0].objectsInPool.empty());
    SceneObject* copy = Request("notification");
    ASSERT_NE(copy, nullptr);
    // Growth numbers its copies from maxToInstantiate, not from the size of the list. The limit
    // was 3 with no copies made, so the first is number 3, the limit becomes 8 and the list holds
    // only 5.
    EXPECT_EQ(copy->Name(), "Crate3");
    EXPECT_EQ(copy->Parent(), pool);
    EXPECT_EQ(pooler->spawnedObjects[0].maxToInstantiate, 8);
    EXPECT_EQ(pooler->spawnedObjects[0].objectsInPool.size(), 5u);
    // Together with the copy already handed out, these four use up all five, so the request after
    // the loop must grow the entry again, to 10 copies.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Request("notification"), nullptr);
    EXPECT_NE(Request("notification"), nullptr);  // used up again: grows again
    EXPECT_EQ(pooler->spawnedObjects[0].objectsInPool.size(), 10u);
}

TEST_F(PoolerTest, SharedInstanceIsTheLivePool) {
    MakePool({});
    EXPECT_EQ(Pooler::Instance(), pooler);
    runtime.DestroyNow(pool);
    EXPECT_EQ(Pooler::Instance(), nullptr);
    // With the old pool destroyed, a new one can take over as the shared instance, as happens when
    // the next scene loads.
    MakePool({});
    EXPECT_EQ(Pooler::Instance(), pooler);
    // Without a published instance, the pool is looked up in the scene.
    Pooler::instance.Reset();
    EXPECT_EQ(Pooler::Instance(), pooler);
}

}  // namespace
