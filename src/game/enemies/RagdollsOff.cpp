/*
 * Pushes the body, plays the sound and collects the colliders at start, then leaves it to one
 * delayed call to switch them off and schedule the removal. The three collider lists carry the
 * state between the two steps.
 */
#include "src/game/enemies/RagdollsOff.h"

#include "engine/core/Runtime.h"
#include "src/game/gameplay/MyAudioManager.h"

namespace {

template <class T>
std::vector<Engine::Ref<T>> Gather(const Engine::SceneObject& root) {
    std::vector<Engine::Ref<T>> found;
    for (T* collider : root.GetComponentsInChildren<T>(true))
        found.emplace_back(collider);
    return found;
}

template <class T>
void SwitchOff(const std::vector<Engine::Ref<T>>& colliders) {
    // A collider may be destroyed during the wait, which leaves its reference empty.
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(false);
}

}  // namespace

void RagdollsOff::Start() {
    // With speed 10 and a 0.02 s frame, the velocity is 0.2 against this object's forward
    // direction.
    if (spine)
        spine->SetVelocity(-GetTransform().Forward() * speed * GetRuntime().GetTime().deltaTime);
    if (MyAudioManager* audio = MyAudioManager::Instance()) audio->PlaySFX("Dead");
    boxColliders = Gather<Engine::BoxCollider>(GetSceneObject());
    capsuleColliders = Gather<Engine::CapsuleCollider>(GetSceneObject());
    sphereColliders = Gather<Engine::SphereCollider>(GetSceneObject());
    CallLater(kRestSeconds, [this] {
        SwitchCollidersOff();
        GetRuntime().Destroy(&GetSceneObject(), kSinkSeconds);
    });
}

void RagdollsOff::SwitchCollidersOff() {
    SwitchOff(boxColliders);
    SwitchOff(capsuleColliders);
    SwitchOff(sphereColliders);
}
