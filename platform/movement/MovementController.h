#pragma once
// The hero's third-person movement controller. It reads the movement stick, turns its reading
// into a direction on the ground relative to the camera, and lets the driving behaviour move
// the hero with it (see MovementBehaviour). It owns what the behaviours share: the hero's
// animator, its character mover or physics body, the sprint and jump buttons, and the firing
// flag that powers raise while they shoot.
//
// The hero moves through its character mover when it has one (it slides along walls and
// stands on the city's colliders, so it never falls through them), otherwise through its
// physics body's velocity. Disabling the controller stops every stick-driven movement and
// reads the stick as resting; the game does so while the hero attacks or is hit. Gravity goes
// on all the same: a hero on a character mover whom no behaviour drives (the controller
// switched off, or every behaviour) still falls and lands, unless it is flying; a physics
// body falls by itself.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsBody.h"
#include "platform/movement/MovementBehaviour.h"

namespace Platform::Movement {

class MovementController : public Engine::Component {
  public:
    // ---- authored ----
    // The touch controls it reads.
    std::string stickName = "Joystick";
    std::string sprintButton = "Sprint";
    std::string jumpButton = "Jump";
    // Metres per second at full stick.
    float walkSpeed = 4;
    float sprintSpeed = 8;
    // Degrees per second the hero turns towards where it goes.
    float turnSpeed = 720;
    // Whose view the stick is relative to; empty: the camera that draws the frame.
    Engine::Ref<Engine::SceneObject> cameraObject;
    // Found on the hero or below it when the controller starts, if not authored.
    Engine::Ref<Engine::Animator> animator;

    // Raised by powers while they shoot (the fireball).
    bool isFiring = false;

    // ---- this frame's input ----
    // The stick's reading; exactly 0 at rest and while the controller is disabled.
    float GetH() const { return horizontal_; }
    float GetV() const { return vertical_; }
    bool IsSprinting() const { return sprinting_; }
    bool JumpPressed() const { return jumpPressed_; }
    // The stick's direction on the ground, relative to the camera; as long as the reading.
    Engine::Vector3 StickDirection() const;
    // The camera's forward and right directions, or the hero's own without a camera.
    Engine::Vector3 CameraForward() const;
    Engine::Vector3 CameraRight() const;

    // ---- what the behaviours share ----
    Engine::Animator* GetAnimator() const { return animator.Get(); }
    Engine::CharacterMover* GetMover() const;
    Engine::PhysicsBody* GetBody() const;
    // Moves the hero by `displacement` this frame, with collisions when it has a mover.
    void Move(const Engine::Vector3& displacement);
    // What the last Move achieved, per second.
    const Engine::Vector3& Velocity() const { return velocity_; }
    // Turns the hero about the vertical axis towards `direction`, at most turnSpeed × dt.
    void TurnTowards(const Engine::Vector3& direction, float deltaTime);
    // Sets an animator parameter when the animator has it, so heroes without one run quietly.
    void SetAnimatorFloat(std::string_view name, float value);
    void SetAnimatorBool(std::string_view name, bool value);
    // One frame of falling with no input, as on foot: what the hero does while nobody drives
    // it. Nothing for a flying hero (an enabled fly behaviour in the air), for one without a
    // mover or without a move behaviour to fall as.
    void KeepFalling(float deltaTime);

    // ---- behaviours ----
    void RegisterBehaviour(MovementBehaviour& behaviour);
    const std::vector<Engine::Ref<MovementBehaviour>>& Behaviours() const { return behaviours_; }
    template <class T>
    T* GetBehaviour() const;
    // The behaviour that drives when no override does.
    void SetDefaultBehaviour(MovementBehaviour& behaviour);
    // The most recent override drives while it is enabled; revoking it hands back.
    void OverrideWithBehaviour(MovementBehaviour& behaviour);
    void RevokeOverridingBehaviour(MovementBehaviour& behaviour);
    bool IsOverriding(const MovementBehaviour& behaviour) const;
    // Null when none is enabled.
    MovementBehaviour* DrivingBehaviour() const;

    void Wake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ReadInput();
    // The camera's transform the stick is relative to, or the hero's own without a camera.
    const Engine::Transform& View() const;

    std::vector<Engine::Ref<MovementBehaviour>> behaviours_;
    std::vector<Engine::Ref<MovementBehaviour>> overrides_;
    Engine::Ref<MovementBehaviour> default_;
    float horizontal_ = 0, vertical_ = 0;
    bool sprinting_ = false, jumpPressed_ = false;
    Engine::Vector3 velocity_;
};

template <class T>
T* MovementController::GetBehaviour() const {
    for (const auto& behaviour : behaviours_) {
        if (auto* typed = dynamic_cast<T*>(behaviour.Get())) return typed;
    }
    return nullptr;
}

}  // namespace Platform::Movement
