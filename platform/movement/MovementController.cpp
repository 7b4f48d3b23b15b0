/*
 * Reads the touch controls once per frame and lets a single behaviour move the hero with them.
 * Update stores the input, picks the driver from the overrides or the default, and calls its
 * Drive, which comes back through helpers such as StickDirection, Move and TurnTowards. Without a
 * driver the hero may still fall through the on-foot behaviour. Behaviours are held by references
 * that can go empty, so lookups test them before use.
 */
#include "platform/movement/MovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RefList.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "platform/movement/FlyBehaviour.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementControllers.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Movement {
namespace {

using Engine::Vector3;

// Gives a ground direction of unit length; a vertical vector flattens to zero, which callers test
// for.
Vector3 Flattened(const Vector3& v) {
    return Vector3{v.x, 0, v.z}.Normalized();
}

}  // namespace

void MovementController::Wake() {
    GetRuntime().Service<MovementControllers>().Add(*this);
}

void MovementController::OnDestroy() {
    // The listing made in Wake lasts until here, through any disabling. The lookup allows for the
    // service being absent.
    if (auto* controllers = GetRuntime().FindService<MovementControllers>())
        controllers->Remove(*this);
}

void MovementController::Start() {
    if (!animator) animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
}

void MovementController::OnDisable() {
    // Update does not refresh these while disabled, so the last stick, sprint and jump would
    // otherwise linger.
    horizontal_ = vertical_ = 0;
    sprinting_ = jumpPressed_ = false;
    velocity_ = {};
}

void MovementController::ReadInput() {
    auto& controls = GetRuntime().Service<Touch::TouchControls>();
    const Engine::Vector2 stick = controls.GetAxes(stickName);
    horizontal_ = stick.x;
    vertical_ = stick.y;
    sprinting_ = controls.GetAction(sprintButton, Touch::ActionEvent::Held);
    jumpPressed_ = controls.GetAction(jumpButton, Touch::ActionEvent::Down);
}

void MovementController::Update() {
    // Input comes first so that the driver acts on this frame's stick and jump, not the previous
    // frame's.
    ReadInput();
    const float dt = GetRuntime().GetTime().deltaTime;
    if (MovementBehaviour* driver = DrivingBehaviour()) {
        driver->Drive(dt);
    } else {
        KeepFalling(dt);
    }
}

void MovementController::KeepFalling(float deltaTime) {
    Engine::CharacterMover* mover = GetMover();
    // A hero without a mover is left alone here, and a disabled mover is not made to fall.
    if (!mover || !mover->IsActiveAndEnabled()) return;
    if (const auto* fly = GetBehaviour<FlyBehaviour>();
        fly && fly->IsActiveAndEnabled() && fly->IsFlying())
        return;
    // Its own switch says whether it drives; falling as on foot is not driving.
    if (MoveBehaviour* onFoot = GetBehaviour<MoveBehaviour>()) onFoot->Fall(deltaTime);
}

// ---- directions ----------------------------------------------------------------------------

const Engine::Transform& MovementController::View() const {
    // An assigned camera object wins over the active camera; with neither, the hero's own axes
    // stand in, so stick forward means the way it faces.
    if (const Engine::SceneObject* camera = cameraObject.Get()) return camera->transform;
    if (const Engine::Camera* active = Engine::ActiveCamera(GetRuntime()))
        return active->GetTransform();
    return GetTransform();
}

Vector3 MovementController::CameraForward() const {
    return View().Forward();
}

Vector3 MovementController::CameraRight() const {
    return View().Right();
}

Vector3 MovementController::StickDirection() const {
    Vector3 forward = Flattened(CameraForward());
    Vector3 right = Flattened(CameraRight());
    // Looking straight down, the camera's up is the way forward on the ground.
    if (forward == Vector3::Zero()) forward = Vector3::Cross(right, Vector3::Up());
    // The sum is not normalised, so the stick's tilt scales speed: half forward gives length 0.5,
    // and a walk speed of 4 becomes 2.
    return forward * vertical_ + right * horizontal_;
}

// ---- moving --------------------------------------------------------------------------------

Engine::CharacterMover* MovementController::GetMover() const {
    return GetComponent<Engine::CharacterMover>();
}

Engine::PhysicsBody* MovementController::GetBody() const {
    return GetComponent<Engine::PhysicsBody>();
}

void MovementController::Move(const Vector3& displacement) {
    const float dt = GetRuntime().GetTime().deltaTime;
    if (Engine::CharacterMover* mover = GetMover(); mover && mover->IsActiveAndEnabled()) {
        mover->Move(displacement);
        // Records what the mover reports rather than what was asked; MoveBehaviour compares the
        // two to detect ground and ceilings.
        velocity_ = mover->Velocity();
    } else if (Engine::PhysicsBody* body = GetBody(); body && !body->IsKinematic()) {
        // The body keeps falling under its own gravity; the controller steers it sideways.
        const Vector3 wanted = dt > 0 ? displacement / dt : Vector3::Zero();
        body->SetVelocity({wanted.x, body->Velocity().y + (dt > 0 ? wanted.y : 0), wanted.z});
        velocity_ = wanted;
    } else {
        GetTransform().Translate(displacement);
        // A zero time step must not divide: 0.1 in 0.02 seconds records 5, while any displacement
        // in 0 seconds records zero.
        velocity_ = dt > 0 ? displacement / dt : Vector3::Zero();
    }
}

void MovementController::TurnTowards(const Vector3& direction, float deltaTime) {
    const Vector3 flat = Flattened(direction);
    // No horizontal direction, as with a centred stick, keeps the current heading.
    if (flat == Vector3::Zero()) return;
    const Engine::Quaternion target = Engine::Quaternion::LookRotation(flat);
    // Limits the turn per frame: a turnSpeed of 300 over 0.02 seconds allows 6.
    GetTransform().SetRotation(Engine::Quaternion::RotateTowards(GetTransform().Rotation(), target,
                                                                 turnSpeed * deltaTime));
}

void MovementController::SetAnimatorFloat(std::string_view name, float value) {
    if (Engine::Animator* a = animator.Get(); a && a->HasParameter(name)) a->SetFloat(name, value);
}

void MovementController::SetAnimatorBool(std::string_view name, bool value) {
    if (Engine::Animator* a = animator.Get(); a && a->HasParameter(name)) a->SetBool(name, value);
}

// ---- behaviours ----------------------------------------------------------------------------

void MovementController::RegisterBehaviour(MovementBehaviour& behaviour) {
    std::erase_if(behaviours_, [](const auto& ref) { return !ref; });
    // A behaviour that registers again gets no second entry, but its back reference is still set
    // below.
    if (std::find(behaviours_.begin(), behaviours_.end(), &behaviour) == behaviours_.end())
        behaviours_.emplace_back(&behaviour);
    behaviour.controller_ = this;
}

void MovementController::SetDefaultBehaviour(MovementBehaviour& behaviour) {
    default_ = &behaviour;
}

void MovementController::OverrideWithBehaviour(MovementBehaviour& behaviour) {
    // Removing it first leaves one entry, now the newest: overriding with flying, aiming, then
    // flying again puts flying back in charge.
    RevokeOverridingBehaviour(behaviour);
    overrides_.emplace_back(&behaviour);
}

void MovementController::RevokeOverridingBehaviour(MovementBehaviour& behaviour) {
    Engine::RemoveAndPrune(overrides_, behaviour);
}

bool MovementController::IsOverriding(const MovementBehaviour& behaviour) const {
    return std::any_of(overrides_.begin(), overrides_.end(),
                       [&](const auto& ref) { return ref.Get() == &behaviour; });
}

MovementBehaviour* MovementController::DrivingBehaviour() const {
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
        // The newest override is tried first. A disabled one is skipped but stays listed, so it
        // can drive again once enabled, unless it revoked itself meanwhile as aiming does in
        // OnDisable.
        if (*it && (*it)->IsActiveAndEnabled()) return it->Get();
    }
    MovementBehaviour* fallback = default_.Get();
    // Null here sends Update to KeepFalling.
    return fallback && fallback->IsActiveAndEnabled() ? fallback : nullptr;
}

}  // namespace Platform::Movement
