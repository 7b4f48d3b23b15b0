#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

Matrix4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    return Matrix4::View(transform.Position(), transform.Rotation());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearest = std::max(nearClip, 0.001f);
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
        if (camera->IsActiveAndEnabled() && (!best || camera->priority > best->priority))
            best = camera;
    }
    return best;
}

}  // namespace Engine
