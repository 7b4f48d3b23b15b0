// Look-ups of components by type: own type, base types, interfaces mixed in beside Component
// (their part of the object sits away from the Component part), types an object lacks, and
// components on their way out.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct Damageable {
    virtual ~Damageable() = default;
    virtual int Armour() const = 0;
};

struct Sense : Component {
    float range = 1;
};
struct Sight : Sense {};
struct Hearing : Sense {};
// The interface after Component: its part lies behind the Component part.
struct Body : Component, Damageable {
    int Armour() const override { return 3; }
};
// The interface first: the Component part lies behind it, so the object starts before it.
struct Shield : Damageable, Component {
    int Armour() const override { return 7; }
};
struct Absent : Component {};

// Asks on `object` for the type T and checks the answer against `expected`, twice: the first
// answer is worked out, the second one remembered.
template <class T>
void ExpectFound(const SceneObject& object, T* expected) {
    EXPECT_EQ(object.GetComponent<T>(), expected);
    EXPECT_EQ(object.GetComponent<T>(), expected);
}

TEST(ComponentLookUps, FindOwnTypesBaseTypesAndMixedInInterfaces) {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("character");
    auto* shield = object->AddComponent<Shield>();
    auto* sight = object->AddComponent<Sight>();
    auto* body = object->AddComponent<Body>();

    ExpectFound<Sight>(*object, sight);
    ExpectFound<Sense>(*object, sight);
    ExpectFound<const Sense>(*object, sight);
    ExpectFound<Shield>(*object, shield);
    ExpectFound<Body>(*object, body);
    // The first Damageable in the order the components were added.
    ExpectFound<Damageable>(*object, static_cast<Damageable*>(shield));
    EXPECT_EQ(object->GetComponent<Damageable>()->Armour(), 7);
    ExpectFound<Component>(*object, static_cast<Component*>(shield));
    ExpectFound<Absent>(*object, nullptr);
    ExpectFound<Hearing>(*object, nullptr);

    const std::vector<Damageable*> all = object->GetComponents<Damageable>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Armour(), 7);
    EXPECT_EQ(all[1]->Armour(), 3);
    EXPECT_EQ(all[1], static_cast<Damageable*>(body));
}

TEST(ComponentLookUps, AnswerPerConcreteTypeNotPerTypeAskedFor) {
    // A Sense is a Sight on one object and a Hearing on the next; an answer remembered for
    // one concrete type must not be handed to the other.
    Runtime runtime;
    SceneObject* first = runtime.CreateObject("first");
    SceneObject* second = runtime.CreateObject("second");
    auto* sight = first->AddComponent<Sight>();
    second->AddComponent<Body>();
    auto* hearing = second->AddComponent<Hearing>();
    ExpectFound<Sense>(*first, sight);
    ExpectFound<Sense>(*second, hearing);
    ExpectFound<Sight>(*second, nullptr);
    ExpectFound<Hearing>(*first, nullptr);
    ExpectFound<Damageable>(*first, nullptr);
}

TEST(ComponentLookUps, CopiesAndOtherRuntimesAnswerAlike) {
    auto check = [](Runtime& runtime) {
        SceneObject* original = runtime.CreateObject("original");
        original->AddComponent<Hearing>();
        original->AddComponent<Shield>();
        SceneObject* copy = runtime.Instantiate(*original);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->GetComponent<Sense>(), original->GetComponent<Sense>());
        ExpectFound<Sense>(*copy, copy->GetComponent<Hearing>());
        ExpectFound<Damageable>(*copy, static_cast<Damageable*>(copy->GetComponent<Shield>()));
        EXPECT_EQ(copy->GetComponent<Damageable>()->Armour(), 7);
    };
    {
        Runtime first;
        check(first);
    }
    // A runtime made after another one ended starts from its own records.
    Runtime second;
    check(second);
}

// Looks itself and its neighbour up while it is being destroyed.
struct Inspector : Sense {
    explicit Inspector(int* found) : found_(found) {}
    void OnDestroy() override {
        *found_ = (GetComponent<Inspector>() ? 1 : 0) + (GetComponent<Sense>() ? 10 : 0);
    }
    int* found_;
};

TEST(ComponentLookUps, SkipComponentsBeingDestroyed) {
    Runtime runtime;
    int found = -1;
    SceneObject* object = runtime.CreateObject("a");
    object->AddComponent<Inspector>(&found);
    auto* hearing = object->AddComponent<Hearing>();
    runtime.Step(0.01f);
    runtime.DestroyNow(object->GetComponent<Inspector>());
    EXPECT_EQ(found, 10);  // itself no longer, the Hearing still
    ExpectFound<Sense>(*object, static_cast<Sense*>(hearing));
    EXPECT_EQ(object->GetComponents<Sense>().size(), 1u);
}

}  // namespace
}  // namespace Engine
