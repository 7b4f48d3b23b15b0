/*
 * Checks how a component type finds its one shared instance: the first active component of that
 * type in the current runtime, remembered after the first look-up. The remembered one is dropped
 * when it is destroyed or its runtime ends, and the next call searches again. Each test makes its
 * own runtime, so objects do not carry over.
 */
#include "src/shared/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

using ZelvoInteractive::Shared::Singleton;

class Jukebox : public Singleton<Jukebox> {};
// Never added to an object, so it shows that a look-up for one type does not answer with a
// Jukebox.
class Other : public Singleton<Other> {};

TEST(SingletonTest, AbsentWhenNoneIsLoaded) {
    Engine::Runtime runtime;
    EXPECT_EQ(Jukebox::Instance(), nullptr);
}

TEST(SingletonTest, FindsTheFirstComponentOfItsTypeAndKeepsIt) {
    Engine::Runtime runtime;
    // An object without a Jukebox comes first, so the look-up has to pass over it.
    runtime.CreateObject("Plain");
    Jukebox* first = runtime.CreateObject("First")->AddComponent<Jukebox>();
    Jukebox* second = runtime.CreateObject("Second")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), first);
    // The cached one stays the instance while it lives, even where a fresh look-up (which
    // skips inactive objects) would now find the second.
    first->GetSceneObject().SetActive(false);
    EXPECT_EQ(Jukebox::Instance(), first);
    EXPECT_NE(Jukebox::Instance(), second);
    EXPECT_EQ(Other::Instance(), nullptr);
}

TEST(SingletonTest, SkipsInactiveObjects) {
    Engine::Runtime runtime;
    Engine::SceneObject* hidden = runtime.CreateObject("Hidden");
    hidden->AddComponent<Jukebox>();
    // Hidden before the first Instance() call, so nothing is cached yet and the search itself has
    // to skip it.
    hidden->SetActive(false);
    Jukebox* shown = runtime.CreateObject("Shown")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), shown);
}

TEST(SingletonTest, ADestroyedInstanceIsLookedUpAgain) {
    Engine::Runtime runtime;
    Engine::SceneObject* first = runtime.CreateObject("First");
    first->AddComponent<Jukebox>();
    ASSERT_NE(Jukebox::Instance(), nullptr);
    runtime.DestroyNow(first);
    // Finding nothing is not remembered either: the component added next is found by the following
    // call.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    Jukebox* later = runtime.CreateObject("Later")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), later);
}

TEST(SingletonTest, AnInstanceOfAnEndedRuntimeIsNotKept) {
    {
        Engine::Runtime runtime;
        runtime.CreateObject("Old")->AddComponent<Jukebox>();
        // This call fills the cache while the first runtime lives; without it the test would not
        // show that the cache is dropped.
        ASSERT_NE(Jukebox::Instance(), nullptr);
    }
    Engine::Runtime runtime;
    EXPECT_EQ(Jukebox::Instance(), nullptr);
}

}  // namespace
