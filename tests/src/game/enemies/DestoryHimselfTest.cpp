/*
 * Checks that an object with a DestoryTime of 2 is still alive after 1.9 s of stepping and gone by
 * 2.1 s, using a Ref that turns false on destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "src/game/enemies/DestoryHimself.h"

namespace {

TEST(DestoryHimself, TheObjectGoesItsAuthoredTimeAfterItStarts) {
    Engine::Runtime rt;
    Engine::SceneObject* object = rt.CreateObject("Wreck");
    object->AddComponent<DestoryHimself>()->DestoryTime = 2;
    Engine::Ref<Engine::SceneObject> kept = object;
    rt.Advance(1.9f, 0.02f);
    EXPECT_TRUE(kept);
    rt.Advance(0.2f, 0.02f);
    EXPECT_FALSE(kept);
}

}  // namespace
