// The vehicle's collision rule against picked-up objects and the landing layer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "src/game/enemies/VehicalCollisionController.h"
#include "tests/src/game/enemies/EnemiesTestSupport.h"

namespace EnemiesTest {
namespace {

using VehicleTest = EnemiesFixture;

TEST_F(VehicleTest, PickedObjectsTakeTheHitAndTheLandingLayerEndsAPick) {
    struct Case {
        const char* tag;
        int layer;
        bool picked;
        float healthAfter;
        bool pickedAfter;
    };
    // A pickedObject loses 110 health (100 to -10) whether or not the vehicle is picked, and an
    // Untagged object loses none. In these rows IsPicked is cleared by a contact on layer 16 and
    // survives one on layer 3.
    for (const Case& c : std::vector<Case>{{"pickedObject", 0, false, -10, false},
                                           {"pickedObject", 16, true, -10, false},
                                           {"Untagged", 16, true, 100, false},
                                           {"Untagged", 16, false, 100, false},
                                           {"Untagged", 3, true, 100, true}}) {
        SCOPED_TRACE(testing::Message() << c.tag << " layer " << c.layer);
        // Rows share one scene, so objects of earlier rows remain; a new target and a new car per
        // row keep the health and the flag from carrying over.
        DamageController& other = Damageable(100, false, false);
        other.GetSceneObject().SetTag(c.tag);
        other.GetSceneObject().SetLayer(c.layer);
        auto* otherCollider = other.GetSceneObject().AddComponent<Engine::BoxCollider>();
        Engine::SceneObject* car = Runtime().CreateObject("Car");
        auto* carCollider = car->AddComponent<Engine::BoxCollider>();
        auto* vehicle = car->AddComponent<VehicalCollisionController>();
        vehicle->IsPicked = c.picked;
        // The contact is filled by hand and passed straight to the handler, so no physics step or
        // real overlap is needed.
        Engine::Contact contact;
        contact.thisCollider = carCollider;
        contact.collider = otherCollider;
        vehicle->OnContactBegin(contact);
        EXPECT_FLOAT_EQ(other.Health, c.healthAfter);
        // The attacker is checked just for the rows where damage was dealt.
        if (c.healthAfter < 100) {
            EXPECT_EQ(other.comingFrom.Get(), car);
        }
        EXPECT_EQ(vehicle->IsPicked, c.pickedAfter);
    }
}

}  // namespace
}  // namespace EnemiesTest
