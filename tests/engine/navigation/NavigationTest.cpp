/*
 * Builds worlds from box colliders, bakes a navigation mesh over them and checks how agents walk
 * on it. The usual course is floor, `Bake`, agent, `SetDestination`, and then `Advance` to let
 * simulated time pass before positions and distances are read. The order matters: a destination
 * given before there is a mesh is refused, and an agent made earlier gets its place when the bake
 * comes. Distances are mostly checked against bounds with time to spare, since the walk is
 * simulated and not computed exactly.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/physics/Physics.h"

namespace Engine {
namespace {

// `position` is the centre and `size` the full extent, so the top lies at position.y + size.y / 2.
// A box gets no body here and so counts as static; a test that wants a carried one adds the body
// itself.
SceneObject* Box(Runtime& rt, const Vector3& position, const Vector3& size, int layer = 0) {
    SceneObject* object = rt.CreateObject("Box");
    object->transform.SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<BoxCollider>(size);
    return object;
}

// A 30 x 30 m floor with its top at y = 0.
void Ground(Runtime& rt) {
    Box(rt, {0, -0.5f, 0}, {30, 1, 30});
}

// The agent is added after the object has its position, because it is placed on the mesh near
// where the object stands. With no mesh there it is still created, but is not on a mesh.
NavigationAgent* Walker(Runtime& rt, const Vector3& position) {
    SceneObject* object = rt.CreateObject("Walker");
    object->transform.SetPosition(position);
    return object->AddComponent<NavigationAgent>();
}

TEST(Navigation, AnAgentReachesItsDestinationAndStopsAtItsStoppingDistance) {
    Runtime rt;
    Ground(rt);
    NavigationMesh& navigation = rt.Service<NavigationMesh>();
    ASSERT_TRUE(navigation.Bake());
    NavigationAgent* agent = Walker(rt, {-10, 0, -10});
    agent->SetStoppingDistance(1.0f);
    ASSERT_TRUE(agent->IsOnNavigationMesh());
    ASSERT_TRUE(agent->SetDestination({10, 0, 10}));
    rt.Advance(1.0f);
    const float early = agent->RemainingDistance();
    // The way is about 28.3 m long and one second at 3.5 m/s uses up at most 3.5 m, so well over
    // 20 m must be left.
    EXPECT_GT(early, 20.0f);
    EXPECT_NEAR(agent->Velocity().Magnitude(), agent->Speed(), 0.5f);
    // The remaining walk takes roughly 7 s, so by now the agent has long been standing still.
    rt.Advance(12.0f);
    EXPECT_LE(agent->RemainingDistance(), 1.0f);
    EXPECT_GT(agent->RemainingDistance(), 0.4f) << "it stops short, at its stopping distance";
    EXPECT_LT(Vector3::Distance(agent->GetTransform().Position(), {10, 0, 10}), 1.1f);
    EXPECT_NEAR(agent->Velocity().Magnitude(), 0.0f, 0.05f);
    // Facing the way it went.
    EXPECT_GT(Vector3::Dot(agent->GetTransform().Forward(), Vector3(1, 0, 1).Normalized()), 0.9f);
}

TEST(Navigation, PathsGoAroundStaticObstaclesAndTheRemainingDistanceFollowsThePath) {
    Runtime rt;
    Ground(rt);
    Box(rt, {0, 1, 2}, {1, 2, 20});  // a wall across the straight line, from z = -8 to 12
    rt.Service<NavigationMesh>().Bake();
    NavigationAgent* agent = Walker(rt, {-5, 0, 5});
    // From z = 5 the end at z = 12 is 7 m away and the one at z = -8 is 13 m away, so the short
    // way round leads past z = 12, through the 3 m of floor beyond it.
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    rt.Advance(0.1f);
    // Round the wall's nearer end (about 19 m), not 10 m straight through it.
    EXPECT_GT(agent->RemainingDistance(), 17.0f);
    // About 19 m at 3.5 m/s takes under 6 s; the rest is margin.
    rt.Advance(20.0f);
    EXPECT_LT(agent->RemainingDistance(), 0.1f);
    EXPECT_GT(agent->GetTransform().Position().x, 4.0f);
}

TEST(Navigation, NearestWalkablePointIsFoundWithinItsRadiusOnly) {
    Runtime rt;
    Ground(rt);
    NavigationMesh& navigation = rt.Service<NavigationMesh>();
    EXPECT_FALSE(navigation.FindNearestPoint({0, 0, 0}, 5)) << "nothing before a bake";
    navigation.Bake();
    // The query lies 1.5 m above the floor, within the radius of 2, and the answer should be
    // straight below it. Height gets a looser tolerance than x and z, as the baked surface may lie
    // slightly off the collider's top.
    auto near = navigation.FindNearestPoint({3, 1.5f, 4}, 2);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->x, 3.0f, 0.01f);
    EXPECT_NEAR(near->y, 0.0f, 0.3f);
    EXPECT_NEAR(near->z, 4.0f, 0.01f);
    EXPECT_FALSE(navigation.FindNearestPoint({100, 0, 100}, 5)) << "far off the mesh";
    EXPECT_FALSE(navigation.FindNearestPoint({3, 4, 4}, 3)) << "within the box, not the sphere";
    // The same point, 4 m above the floor, is found once the radius exceeds that height.
    EXPECT_TRUE(navigation.FindNearestPoint({3, 4, 4}, 4.5f));
}

TEST(Navigation, OnlyStaticSolidCollidersOnTheBakeLayersAreWalkable) {
    Runtime rt;
    // Four separate floors, 40 m from the middle one or more from each other, so a probe of 1 m
    // can only find the floor it is aimed at. The first is the plain case and the others each
    // differ from it in one way.
    Box(rt, {0, -0.5f, 0}, {10, 1, 10});
    Box(rt, {40, -0.5f, 0}, {10, 1, 10}, 7);
    SceneObject* zone = Box(rt, {-40, -0.5f, 0}, {10, 1, 10});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* crate = Box(rt, {0, -0.5f, 40}, {10, 1, 10});
    // Even a kinematic body, which forces do not move, takes its collider out of the bake, since
    // code may still move it.
    crate->AddComponent<PhysicsBody>()->SetKinematic(true);
    NavigationMesh& navigation = rt.Service<NavigationMesh>();
    // Every layer except 7, the one the second floor was put on. It must be set before the bake,
    // which reads it.
    navigation.settings.layers = kAllLayers & ~LayerBit(7);
    ASSERT_TRUE(navigation.Bake());
    EXPECT_TRUE(navigation.FindNearestPoint({0, 0, 0}, 1));
    EXPECT_FALSE(navigation.FindNearestPoint({40, 0, 0}, 1)) << "layer left out";
    EXPECT_FALSE(navigation.FindNearestPoint({-40, 0, 0}, 1)) << "trigger";
    EXPECT_FALSE(navigation.FindNearestPoint({0, 0, 40}, 1)) << "carried by a body";
}

TEST(Navigation, TheMeshIsBakedWhenASceneLoadsAndAgentsArePlacedOnIt) {
    Runtime rt;
    rt.Scenes().Register("Street", [](Runtime& runtime) {
        Ground(runtime);
        Walker(runtime, {0, 0, 0});
    });
    // The subsystem is there from the start, but nothing is baked before a scene asks for it.
    NavigationMesh* navigation = rt.FindService<NavigationMesh>();
    ASSERT_TRUE(navigation);
    EXPECT_FALSE(navigation->IsBaked());
    rt.Scenes().Load("Street");
    // One short frame after the load is enough for the objects to exist and for the bake to have
    // run, with no call to `Bake` in the test.
    rt.Advance(1.0f / 60);
    EXPECT_TRUE(navigation->IsBaked());
    NavigationAgent* agent = rt.FindObjectOfType<NavigationAgent>();
    ASSERT_TRUE(agent);
    EXPECT_TRUE(agent->IsOnNavigationMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
}

TEST(Navigation, AgentsKeepTheirWayThroughARebake) {
    Runtime rt;
    Ground(rt);
    NavigationMesh& navigation = rt.Service<NavigationMesh>();
    navigation.Bake();
    NavigationAgent* agent = Walker(rt, {-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    rt.Advance(1.0f);
    // Replaces the mesh while the agent is under way. The destination is not set again, so the
    // agent has to carry its goal over to the new mesh to arrive.
    navigation.Bake();
    EXPECT_TRUE(agent->IsOnNavigationMesh());
    rt.Advance(8.0f);
    EXPECT_LT(agent->RemainingDistance(), 0.1f);
}

TEST(Navigation, SpeedZeroHoldsAndStopForgetsTheDestination) {
    Runtime rt;
    Ground(rt);
    rt.Service<NavigationMesh>().Bake();
    NavigationAgent* agent = Walker(rt, {0, 0, 0});
    agent->SetDestination({10, 0, 0});
    // The destination stays set while the speed is zero: raising the speed below is enough to get
    // the agent moving again.
    agent->SetSpeed(0);
    rt.Advance(1.0f);
    EXPECT_NEAR(agent->GetTransform().Position().x, 0.0f, 0.05f);
    agent->SetSpeed(3.5f);
    rt.Advance(1.0f);
    EXPECT_GT(agent->GetTransform().Position().x, 1.5f);
    agent->Stop();
    EXPECT_FALSE(agent->HasDestination());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // Gives the agent time to come to rest before its position is sampled, so the next check
    // measures drift and not braking.
    rt.Advance(0.5f);
    const float x = agent->GetTransform().Position().x;
    rt.Advance(1.0f);
    EXPECT_NEAR(agent->GetTransform().Position().x, x, 0.01f);
}

TEST(Navigation, CodeThatMovesTheObjectPutsTheAgentThere) {
    Runtime rt;
    Ground(rt);
    rt.Service<NavigationMesh>().Bake();
    NavigationAgent* agent = Walker(rt, {-10, 0, 0});
    agent->SetDestination({10, 0, 0});
    rt.Advance(0.5f);
    // A jump of about 18 m, far more than the agent could walk in a frame. From (8, 0, 5) the goal
    // is about 5.4 m away and reached within 3 s; from its old place it would still be far off.
    agent->GetTransform().SetPosition({8, 0, 5});
    rt.Advance(1.0f / 60);
    EXPECT_NEAR(agent->GetTransform().Position().z, 5.0f, 0.2f);
    rt.Advance(3.0f);
    EXPECT_LT(agent->RemainingDistance(), 0.1f);
}

TEST(Navigation, AgentsOffTheMeshOrWithoutOneRefuseDestinations) {
    Runtime rt;
    NavigationAgent* early = Walker(rt, {0, 0, 0});
    LogCapture log;
    // This refusal and the stranded agent's below account for the two warnings counted later.
    EXPECT_FALSE(early->SetDestination({1, 0, 0})) << "no mesh yet";
    Ground(rt);
    rt.Service<NavigationMesh>().Bake();
    EXPECT_TRUE(early->IsOnNavigationMesh()) << "placed by the bake";
    NavigationAgent* stranded = Walker(rt, {100, 0, 100});
    EXPECT_FALSE(stranded->IsOnNavigationMesh());
    EXPECT_FALSE(stranded->SetDestination({0, 0, 0}));
    // Here the agent is on the mesh and the goal is not, which is reported with a warning of its
    // own.
    EXPECT_FALSE(early->SetDestination({100, 0, 100})) << "nothing walkable there";
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not on a navigation mesh"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nothing walkable lies near the destination"), 1);
    early->SetSpeed(-1);
    // A negative speed is turned down and the earlier value, here the default, stays.
    EXPECT_EQ(early->Speed(), 3.5f);
}

TEST(Navigation, ManyAgentsGrowTheCrowdAndStillWalk) {
    Runtime rt;
    Ground(rt);
    rt.Service<NavigationMesh>().Bake();
    std::vector<NavigationAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // A grid of ten by ten, 1.5 m apart: i % 10 gives the column and i / 10, an integer
        // division, the row. Agent 0 starts at (-12, -12) and agent 99 at (1.5, 1.5).
        agents.push_back(Walker(rt, {-12.0f + (i % 10) * 1.5f, 0, -12.0f + (i / 10) * 1.5f}));
        agents.back()->SetDestination({12, 0, 12});
    }
    // Even the nearest agent has nearly 15 m to go, so after one second none can have arrived and
    // each should still be moving.
    rt.Advance(1.0f);
    for (NavigationAgent* agent : agents)
        EXPECT_GT(agent->Velocity().Magnitude(), 0.1f);
}

}  // namespace
}  // namespace Engine
