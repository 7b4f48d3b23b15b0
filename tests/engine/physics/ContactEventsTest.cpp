/*
 * Checks which begin and end events colliders send when they meet and part, to whom, how often and
 * in what order. EventLog components write what they hear as lines of text into one shared vector,
 * so a test can compare both the count and the order of events across objects. A line names the
 * event, then the object that heard it, then the other one. Events are delivered while Advance
 * runs, so tests change the scene, advance, and only then read the lines. Walker and WalkTo supply
 * a body that code moves and that triggers can notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

using Testing::Ball;
using Testing::EventLog;
using Testing::Floor;
using Testing::StaticBox;

// Matches whole lines, so the same event heard by the other object, with the names swapped, is not
// counted.
int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A kinematic ball that code walks along X, through whatever stands there.
PhysicsBody* Walker(Runtime& rt, std::vector<std::string>& lines, float x) {
    PhysicsBody* walker = Ball(rt, {x, 0, 0}, 0.5f, "Walker");
    // Kinematic, so neither gravity nor contacts move it and its position is just what the test
    // sets.
    walker->SetKinematic(true);
    walker->GetSceneObject().AddComponent<EventLog>(&lines);
    return walker;
}

// Moves in steps of at most 0.1 m with a physics step after each, so the walker is seen inside a
// zone and does not jump across it. The last step is cut to the distance left, so it settles on x
// and the loop ends. From -5 to 5 takes about 100 frames.
void WalkTo(Runtime& rt, PhysicsBody& walker, float x) {
    Transform& t = walker.GetTransform();
    while (std::fabs(t.Position().x - x) > 1e-3f) {
        float step = std::clamp(x - t.Position().x, -0.1f, 0.1f);
        t.Translate({step, 0, 0});
        rt.Advance(1.0f / 60);
    }
    // Lets the events of the last step arrive before the caller reads the lines.
    rt.Advance(0.1f);
}

TEST(ContactEvents, TriggerEnterAndExitFireOncePerEntryOnBothObjects) {
    Runtime rt;
    std::vector<std::string> lines;
    SceneObject* zone = StaticBox(rt, {0, 0, 0}, {2, 2, 2}, 0, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<EventLog>(&lines);
    PhysicsBody* walker = Walker(rt, lines, -5);
    rt.Advance(0.1f);
    for (int pass = 1; pass <= 2; ++pass) {
        // Goes right through the zone and out at the far side, then back again, so each pass adds
        // one begin and one end for each object.
        WalkTo(rt, *walker, pass == 1 ? 5.0f : -5.0f);
        EXPECT_EQ(CountOf(lines, "trigger-begin Zone Walker"), pass);
        EXPECT_EQ(CountOf(lines, "trigger-begin Walker Zone"), pass);
        EXPECT_EQ(CountOf(lines, "trigger-end Zone Walker"), pass);
        EXPECT_EQ(CountOf(lines, "trigger-end Walker Zone"), pass);
    }
    // 2 passes x 2 events x 2 listeners make 8 lines. Anything more would be a repeat or an event
    // of another kind.
    EXPECT_EQ(lines.size(), 8u) << "no contact events for a trigger";
}

TEST(ContactEvents, ATriggerGrowingWithItsScaleReachesWhatItDidNotBefore) {
    Runtime rt;
    std::vector<std::string> lines;
    PhysicsBody* target = Ball(rt, {3, 0, 0}, 0.5f, "Target");
    target->SetKinematic(true);
    SceneObject* sphere = rt.CreateObject("Blast");
    sphere->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
    sphere->AddComponent<EventLog>(&lines);
    rt.Advance(0.2f);
    EXPECT_TRUE(lines.empty());
    // What a scale tween does: a little more every frame, up to 8.
    for (float s = 1; s <= 8; s += 0.25f) {
        // The radius is 0.5 x s and the target's near side is at x = 2.5, so they first touch at
        // about s = 5. The scale goes on to 8, and the overlap that lasts through those frames
        // must not send a second begin.
        sphere->transform.SetLocalScale({s, s, s});
        rt.Advance(1.0f / 60);
    }
    rt.Advance(0.05f);
    // Only the sphere has a log, so a single line is expected and not a pair.
    EXPECT_EQ(lines, std::vector<std::string>{"trigger-begin Blast Target"});
    // Shrinking back ends it.
    sphere->transform.SetLocalScale({1, 1, 1});
    rt.Advance(0.05f);
    EXPECT_EQ(CountOf(lines, "trigger-end Blast Target"), 1);
}

TEST(ContactEvents, ContactBeginCarriesPointsAndTheOtherColliderAndEndsWhenApart) {
    Runtime rt;
    std::vector<std::string> lines;
    SceneObject* floor = Floor(rt);
    floor->AddComponent<EventLog>(&lines);
    PhysicsBody* ball = Ball(rt, {0, 2, 0});
    // The pointer is kept because this log also stores the last contact it was given, which is
    // checked below from the ball's point of view.
    auto* ballLog = ball->GetSceneObject().AddComponent<EventLog>(&lines);
    rt.Advance(1.5f);
    EXPECT_EQ(CountOf(lines, "contact-begin Floor Ball"), 1);
    EXPECT_EQ(CountOf(lines, "contact-begin Ball Floor"), 1);
    const Contact& contact = ballLog->lastContact;
    // `collider` is the other side and `thisCollider` the listener's own, so for the ball's log
    // they are the floor and the ball in that order.
    EXPECT_EQ(contact.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(contact.thisCollider, ball->GetSceneObject().GetComponent<SphereCollider>());
    // Stops the test here if there are no points, since the next lines read the first one.
    ASSERT_FALSE(contact.points.empty());
    EXPECT_NEAR(contact.points[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(contact.points[0].normal.y, 0.9f) << "the normal points from the floor to the ball";

    // Lifted by code well clear of the floor, the pair is apart at the next step, and both sides
    // must hear the end.
    ball->GetTransform().SetPosition({0, 5, 0});
    rt.Advance(0.05f);
    EXPECT_EQ(CountOf(lines, "contact-end Floor Ball"), 1);
    EXPECT_EQ(CountOf(lines, "contact-end Ball Floor"), 1);
}

TEST(ContactEvents, ARestingBodyStaysInContactWithoutRepeatingTheBegin) {
    Runtime rt;
    std::vector<std::string> lines;
    Floor(rt)->AddComponent<EventLog>(&lines);
    PhysicsBody* ball = Ball(rt, {0, 0.6f, 0});
    rt.Advance(5.0f);  // long enough for Bullet to put the ball to sleep
    EXPECT_TRUE(ball->IsSleeping());
    // Falling asleep ends no contact and waking or resting starts no new one: five seconds on the
    // floor leave the single begin. Only the floor has a log here.
    EXPECT_EQ(lines, std::vector<std::string>{"contact-begin Floor Ball"});
}

TEST(ContactEvents, EventsOfAStepComeEndsFirstThenInRegistrationOrder) {
    Runtime rt;
    std::vector<std::string> lines;
    // Zones registered in the order A, B, C, placed at x = 0, 3 and -3.
    const char* names[] = {"A", "B", "C"};
    const float places[] = {0, 3, -3};
    // Registration order differs from the order along X, so events sorted by position would fail
    // the expectations below.
    for (int i = 0; i < 3; ++i) {
        SceneObject* zone = StaticBox(rt, {places[i], 0, 0}, {1, 1, 1}, 0, names[i]);
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<EventLog>(&lines);
    }
    PhysicsBody* walker = Walker(rt, lines, -3);  // inside C
    rt.Advance(0.1f);
    ASSERT_EQ(lines,
              (std::vector<std::string>{"trigger-begin C Walker", "trigger-begin Walker C"}));
    // Cleared after each stage, so the next comparison covers only the events that follow.
    lines.clear();
    // One jump from C into A: the end comes first although A was registered before C.
    walker->GetTransform().SetPosition({0, 0, 0});
    // A begins at x = -0.5 and C ends at -2.5, so after the jump the walker touches A alone. The
    // end of one pair and the begin of the other fall into the same batch.
    rt.Advance(0.05f);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"trigger-end C Walker", "trigger-end Walker C",
                                        "trigger-begin A Walker", "trigger-begin Walker A"}));
    lines.clear();
    // Growing over B and C at once: begins in registration order, zone first in each pair.
    walker->GetSceneObject().GetComponent<SphereCollider>()->SetRadius(3.2f);
    // From x = 0 a radius of 3.2 passes the near faces of B and C at 2.5 and -2.5. A was already
    // overlapped, so it sends nothing new.
    rt.Advance(0.05f);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"trigger-begin B Walker", "trigger-begin Walker B",
                                        "trigger-begin C Walker", "trigger-begin Walker C"}));
}

// Runs `action` from inside the first trigger entry it hears.
class OnEntry : public Component {
  public:
    explicit OnEntry(std::function<void(Collider&)> action) : action_(std::move(action)) {}
    // The action is taken out of the member before it runs, so a later entry finds it empty and
    // does nothing. The taken function is a temporary that lives until the call returns, which
    // matters when the action destroys the very object this component sits on. Nothing here
    // touches the component after the call.
    void OnTriggerBegin(Collider& other) override {
        if (action_) std::exchange(action_, nullptr)(other);
    }

  private:
    std::function<void(Collider&)> action_;
};

// Four ways a handler can pull an object out from under the events still to be delivered. The zone
// was registered first, so its handler runs before its own log and before the walker's log, and
// each case shows which of those two still hears the begin.
TEST(ContactEvents, ObjectsDestroyedOrDeactivatedByAHandlerAreSkippedSafely) {
    enum Victim { OtherNow, SelfNow, OtherDeactivated, OtherLater };
    for (Victim victim : {OtherNow, SelfNow, OtherDeactivated, OtherLater}) {
        SCOPED_TRACE(victim);
        Runtime rt;
        std::vector<std::string> lines;
        SceneObject* zone = StaticBox(rt, {0, 0, 0}, {2, 2, 2}, 0, "Zone");
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        // Runs in the middle of event delivery. DestroyNow removes the object before the handler
        // returns, while Destroy leaves it alive for the rest of the delivery.
        zone->AddComponent<OnEntry>([&](Collider& other) {
            SceneObject& walker = other.GetSceneObject();
            if (victim == OtherNow) rt.DestroyNow(&walker);
            if (victim == SelfNow) rt.DestroyNow(zone);
            if (victim == OtherDeactivated) walker.SetActive(false);
            if (victim == OtherLater) rt.Destroy(&walker);
        });
        zone->AddComponent<EventLog>(&lines);  // after the handler: hears only if all survive
        PhysicsBody* walker = Walker(rt, lines, -3);
        // Turns false once the object is gone, so the walker's end can be checked without using a
        // pointer that may no longer be valid.
        Ref<SceneObject> walkerRef(&walker->GetSceneObject());
        // Lets the world see the walker outside first, at x = -3 with the zone starting at -1, so
        // that the jump below is a real entry.
        rt.Advance(0.05f);
        walker->GetTransform().SetPosition({0, 0, 0});
        rt.Advance(0.5f);
        const bool walkerHeard = CountOf(lines, "trigger-begin Walker Zone") == 1;
        const bool zoneHeard = CountOf(lines, "trigger-begin Zone Walker") == 1;
        switch (victim) {
            case OtherNow:
            case SelfNow:
                // With either side destroyed the rest of the pair's delivery is dropped, even for
                // the object that survives.
                EXPECT_FALSE(zoneHeard);
                EXPECT_FALSE(walkerHeard);
                break;
            case OtherDeactivated:
                EXPECT_TRUE(zoneHeard) << "the walker's collider still exists";
                EXPECT_FALSE(walkerHeard) << "an inactive object hears nothing";
                EXPECT_EQ(CountOf(lines, "trigger-end Zone Walker"), 1)
                    << "leaving the world ends the pair";
                break;
            case OtherLater:
                EXPECT_TRUE(zoneHeard);
                EXPECT_TRUE(walkerHeard);
                // The removal was put off, not skipped: by the end of the advance the object is
                // gone.
                EXPECT_FALSE(walkerRef);
                EXPECT_EQ(CountOf(lines, "trigger-end Zone Walker"), 0)
                    << "a destroyed collider is forgotten, not reported";
                break;
        }
    }
}

TEST(ContactEvents, ReactivatedInsideATriggerIsANewEntry) {
    Runtime rt;
    std::vector<std::string> lines;
    SceneObject* zone = StaticBox(rt, {0, 0, 0}, {2, 2, 2}, 0, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<EventLog>(&lines);
    // Starts in the middle of the zone and never moves, so only switching its object off and on
    // can cause events.
    PhysicsBody* walker = Walker(rt, lines, 0);
    rt.Advance(0.1f);
    walker->GetSceneObject().SetActive(false);
    rt.Advance(0.1f);
    walker->GetSceneObject().SetActive(true);
    rt.Advance(0.1f);
    // One begin at the start and one after the return. The end between them comes from the
    // deactivation, and nothing ends the second stay.
    EXPECT_EQ(CountOf(lines, "trigger-begin Zone Walker"), 2);
    EXPECT_EQ(CountOf(lines, "trigger-end Zone Walker"), 1);
}

TEST(ContactEvents, StaticCollidersNeverMeetEachOther) {
    Runtime rt;
    std::vector<std::string> lines;
    SceneObject* zone = StaticBox(rt, {0, 0, 0}, {2, 2, 2}, 0, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<EventLog>(&lines);
    // Overlaps the zone from x = -0.5 to 1, but neither has a body, so no pair is reported.
    StaticBox(rt, {0.5f, 0, 0}, {2, 2, 2}, 0, "Wall");
    rt.Advance(0.5f);
    EXPECT_TRUE(lines.empty());
}

TEST(ContactEvents, LayersTheMatrixKeepsApartNeitherCollideNorTrigger) {
    Runtime rt;
    std::vector<std::string> lines;
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    world.SetLayerCollision(0, 9, false);
    // The setting was made for (0, 9) and is read as (9, 0): order does not matter. Layer 9
    // against itself is a separate entry and stays on.
    EXPECT_FALSE(world.LayersCollide(9, 0));
    EXPECT_TRUE(world.LayersCollide(9, 9));
    Floor(rt);
    PhysicsBody* ghost = Ball(rt, {0, 1, 0}, 0.5f, "Ghost");
    ghost->GetSceneObject().SetLayer(9);
    ghost->GetSceneObject().AddComponent<EventLog>(&lines);
    SceneObject* zone = StaticBox(rt, {0, -5, 0}, {4, 2, 4}, 0, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    // In 1.5 s the ghost falls about 11 m, through the floor and through the zone at y from -6 to
    // -4, and must report neither.
    rt.Advance(1.5f);
    EXPECT_LT(ghost->GetTransform().Position().y, -3.0f) << "it fell through the floor";
    EXPECT_TRUE(lines.empty());
    // A layer change at run time takes effect at the next step.
    ghost->GetSceneObject().SetLayer(0);
    ghost->GetTransform().SetPosition({0, 1, 0});
    // Clears the speed of roughly 15 m/s gained in the fall, so the second drop starts from rest.
    ghost->SetVelocity({});
    rt.Advance(1.5f);
    EXPECT_NEAR(ghost->GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(ContactEvents, ATriggerOnAChildTravelsWithItsBodyAndIgnoresIt) {
    Runtime rt;
    std::vector<std::string> lines;
    PhysicsBody* hero = Testing::Ball(rt, {-6, 0, 0}, 0.5f, "Hero");
    hero->SetKinematic(true);
    hero->GetSceneObject().AddComponent<Testing::EventLog>(&lines);
    SceneObject* fist = rt.CreateObject("Fist", &hero->GetSceneObject());
    fist->transform.SetLocalPosition({1, 0, 0});
    fist->AddComponent<SphereCollider>(0.3f)->SetTrigger(true);
    fist->AddComponent<Testing::EventLog>(&lines);
    PhysicsBody* enemy = Testing::Ball(rt, {0, 0, 0}, 0.5f, "Enemy");
    enemy->SetKinematic(true);
    rt.Advance(0.1f);
    EXPECT_TRUE(lines.empty()) << "the fist overlaps its own hero but never reports it";
    // The fist is a child 1 m ahead, so it moves along to x = -0.5 and covers -0.8 to -0.2. The
    // enemy starts at -0.5 and is reached, while the hero's front is at -1.0, still half a metre
    // short.
    hero->GetTransform().SetPosition({-1.5f, 0, 0});  // the fist reaches the enemy, the hero not
    rt.Advance(0.1f);
    // The hero has a log too, and its silence shows that the event goes to the object holding the
    // trigger and not to its parent.
    EXPECT_EQ(lines, std::vector<std::string>{"trigger-begin Fist Enemy"});
}

}  // namespace
}  // namespace Engine
