/*
 * Holds the geometry and light decisions behind a frame, as free functions and a frustum test
 * without state between calls. A light is picked, its orthographic view is built around the
 * camera, and each object's pose gives both its instance data and a world box. A Frustum made from
 * the camera's or the light's matrix then tells whether that box may be seen.
 */
#include "engine/render/gl/SceneView.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

bool CreateShadowMap(unsigned& frameBuffer, unsigned& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, sampling returns whether the reference depth is at most the stored one,
    // so 1 means lit. The shader's sampler2DShadow depends on this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, and a draw or read buffer naming one can make the frame
    // buffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// The strict comparison keeps the first of several equally bright lights.
const DirectionalLight* SceneLight(const RenderWorld& world) {
    const DirectionalLight* best = nullptr;
    for (const DirectionalLight* light : world.Lights()) {
        if (light->IsActiveAndEnabled() && (!best || light->intensity > best->intensity))
            best = light;
    }
    return best;
}

// A shadowDistance of 60 gives a radius of 30: the square spans 60, centred 30 ahead of the
// camera. The depth is 180 and the view starts 90 back from the centre, which takes in casters
// well outside the square towards the light. The lower limit of 1 keeps the volume from collapsing
// at zero or negative distances.
Matrix4 ShadowViewProjection(const DirectionalLight& light, const Camera& camera) {
    const float radius = std::max(light.shadowDistance, 1.0f) * 0.5f;
    const Transform& view = camera.GetTransform();
    const Vector3 centre = view.Position() + view.Forward() * radius;
    const Quaternion rotation = light.GetTransform().Rotation();
    const Vector3 direction = rotation * Vector3::Forward();
    const float depth = radius * 6;
    const Matrix4 lightView = Matrix4::View(centre - direction * (depth * 0.5f), rotation);
    return Matrix4::Orthographic(-radius, radius, -radius, radius, 0.0f, depth) * lightView;
}

Matrix4 ModelMatrix(const Transform& transform) {
    return Matrix4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
}

InstanceData MakeInstance(const Matrix4& model, const Material* material) {
    InstanceData data{};
    // The matrix is stored by columns, as OpenGL reads it, and fills the shader's aModel.
    std::copy(model.m.begin(), model.m.end(), data.model);
    const Color color = material ? material->GetColor() : Color::White();
    const Color emission = material ? material->Emission() : Color::Black();
    data.color[0] = color.r;
    data.color[1] = color.g;
    data.color[2] = color.b;
    data.color[3] = color.a;
    data.emission[0] = emission.r;
    data.emission[1] = emission.g;
    data.emission[2] = emission.b;
    // The shader reads just the first three emission values.
    data.emission[3] = 0;
    return data;
}

// Sums absolute values so that turned axes cannot cancel out. A cube with half sizes of 1 turned
// 45 degrees about z gets 0.71 + 0.71 = 1.41 along x, where signed terms would give 0.
void WorldBox(const Matrix4& model, const Bounds& bounds, Vector3& centre, Vector3& half) {
    centre = model.MultiplyPoint(bounds.Centre());
    const Vector3 e = bounds.Extents();
    float out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = std::abs(model.At(row, 0)) * e.x + std::abs(model.At(row, 1)) * e.y +
                   std::abs(model.At(row, 2)) * e.z;
    }
    half = {out[0], out[1], out[2]};
}

// A point is inside when each clip coordinate lies between -w and w, so adding row i to the last
// row, or subtracting it, gives a plane that is positive inside. The planes are not normalised;
// Reaches compares two values of the same scale, so it does not matter.
Frustum::Frustum(const Matrix4& m) {
    for (int i = 0; i < 3; ++i) {
        for (int sign = 0; sign < 2; ++sign) {
            const float s = sign == 0 ? 1.0f : -1.0f;
            planes_[i * 2 + sign] = {m.At(3, 0) + s * m.At(i, 0), m.At(3, 1) + s * m.At(i, 1),
                                     m.At(3, 2) + s * m.At(i, 2), m.At(3, 3) + s * m.At(i, 3)};
        }
    }
}

bool Frustum::Reaches(const Vector3& centre, const Vector3& half) const {
    for (const Plane& p : planes_) {
        // This is how far the box extends along the plane's normal. For the plane x + 1 >= 0 and a
        // centre at x = -3, the value is -2: a half size of 1 is rejected and 2 is kept. A box
        // near a frustum corner can pass while lying outside, which costs a draw but loses nothing
        // visible.
        const float reach =
            std::abs(p.a) * half.x + std::abs(p.b) * half.y + std::abs(p.c) * half.z;
        if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -reach) return false;
    }
    return true;
}

}  // namespace Engine
