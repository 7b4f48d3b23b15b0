#pragma once
// A local-position shaker for a camera (or any object), apart from the follow rig's shake:
// while the class-wide shake time runs, the object jitters round where it rests, and when the
// shake has faded it goes back there. Nothing in the game starts it yet; a caller sets
// shakeDuration (and shakeAmount) to shake every shaker at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

class CameraShake : public Engine::Component {
  public:
    // Shared by every shaker: seconds of shaking left, and how far it reaches.
    static float shakeDuration;
    static float shakeAmount;

    // The object shaken; its own when unauthored.
    Engine::Ref<Engine::SceneObject> camTransform;
    // How fast the time and the reach run down.
    float decreaseFactor = 1;

    void Wake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Engine::Vector3 originalPos_;
};
