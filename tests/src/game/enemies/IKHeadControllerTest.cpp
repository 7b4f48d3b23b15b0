// The hero's head look-at, written in the inverse-kinematics pass from the two public fields.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "src/game/enemies/IKHeadController.h"

namespace {

TEST(IKHeadController, TheNewestIsTheInstanceAndItsFieldsDriveTheLookAt) {
    Engine::Runtime rt;
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddLayer("Base").AddState("Idle", nullptr);
    Engine::SceneObject* hero = rt.CreateObject("Hero");
    Engine::SceneObject* head = rt.CreateObject("Head", hero);
    head->transform.SetLocalPosition({0, 1.7f, 0});
    auto* animator = hero->AddComponent<Engine::Animator>(controller);
    auto* first = hero->AddComponent<IKHeadController>();
    EXPECT_EQ(IKHeadController::instance.Get(), first);
    auto* look = rt.CreateObject("Other")->AddComponent<IKHeadController>();
    EXPECT_EQ(IKHeadController::instance.Get(), look);
    // Destroying the newest component leaves the instance empty: it does not fall back to the
    // first one, which is still alive and is driven directly below.
    rt.DestroyNow(&look->GetSceneObject());
    EXPECT_FALSE(IKHeadController::instance);

    first->lookObj = {10, 1.7f, 0};
    // The expected weight follows layerIndex, 1 giving 1.0 and 0 giving 0.0, although the animator
    // has just the one layer.
    first->layerIndex = 1;
    rt.Step(1.0f / 60);
    EXPECT_EQ(animator->LookAtWeight(), 1.0f);
    EXPECT_EQ(animator->LookAtPosition(), (Engine::Vector3{10, 1.7f, 0}));
    // The position is written at weight 0 as well, so the old target of (10, 1.7, 0) must be
    // replaced by zero and not merely ignored.
    first->lookObj = {0, 0, 0};
    first->layerIndex = 0;
    rt.Step(1.0f / 60);
    EXPECT_EQ(animator->LookAtWeight(), 0.0f);
    EXPECT_EQ(animator->LookAtPosition(), Engine::Vector3::Zero());
}

}  // namespace
