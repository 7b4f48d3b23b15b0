/*
 * Turns the object's transform and the lens fields into view and projection matrices, maps world
 * points to screen pixels and picks the camera that draws. Enabling a camera enters it in
 * RenderWorld's list, disabling takes it out, and ActiveCamera walks that list. No result is kept
 * between calls, so changes to the fields show at the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

Matrix4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    return Matrix4::View(transform.Position(), transform.Rotation());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    const Vector3 local = transform.Rotation().Inverse() * (world - transform.Position());
    constexpr float kDegrees = 3.14159265f / 180;
    const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDegrees / 2);
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    // A point in the camera's own plane would divide by zero; it counts as a hair in front.
    constexpr float kNearest = 1e-4f;
    const float depth = std::abs(local.z) < kNearest ? std::copysign(kNearest, local.z) : local.z;
    // At 60 degrees on an 800 x 600 screen, a point 10 ahead and 5.77 up gives ndcY 1 and so y
    // 600, the top edge.
    const float ndcX = local.x / (depth * tanHalf * aspect);
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1) / 2 * screenSize.x, (ndcY + 1) / 2 * screenSize.y, local.z};
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearest = std::max(nearClip, 0.001f);
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives a far plane
    // at 0.6.
    const float farthest = std::max(farClip, nearest * 2);
    return Matrix4::Perspective(fov, aspect > 0 ? aspect : 1.0f, nearest, farthest);
}

void Camera::OnEnable() {
    GetRuntime().Service<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    if (auto* world = GetRuntime().FindService<RenderWorld>()) world->Remove(*this);
}

Camera* ActiveCamera(const Runtime& runtime) {
    const auto* world = runtime.FindService<RenderWorld>();
    if (!world) return nullptr;
    Camera* best = nullptr;
    for (Camera* camera : world->Cameras()) {
        // The strict comparison leaves a tie with the camera listed earlier: priorities 0, 5, 5
        // pick the second.
        if (camera->IsActiveAndEnabled() && (!best || camera->priority > best->priority))
            best = camera;
    }
    return best;
}

}  // namespace Engine
