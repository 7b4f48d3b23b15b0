#pragma once
// Turns the hero's head towards a point during the animation system's inverse-kinematics pass.
// The eye laser drives it: the laser's target point and weight 1 while firing, the origin and
// weight 0 when it stops. The most recently created one is the process-wide instance.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class IKHeadController : public Engine::Component {
  public:
    static Engine::Ref<IKHeadController> instance;

    // The point the head looks at.
    Engine::Vector3 lookObj;
    // The head look-at weight, 0 or 1.
    int layerIndex = 0;

    // Becomes the instance.
    void Wake() override;
    // Joins the inverse-kinematics pass of the animator on this object (the binding dies with
    // this component).
    void Start() override;
};
