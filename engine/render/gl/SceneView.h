#pragma once
// What a frame of the scene is drawn from, decided the same way wherever it is needed: the
// light that shades and shadows it, the light's view for the shadow map, each object's pose
// and per-instance data, and the frustum test that skips what a view cannot see.
#include <array>

#include "engine/math/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GpuCache.h"

namespace Engine {

class Camera;
class DirectionalLight;
class Material;
class RenderWorld;
class Transform;

// Shadow map side in texels: 2048 keeps a 60 m shadow area at about 3 cm a texel.
inline constexpr int kShadowMapSize = 2048;

// A depth texture of kShadowMapSize texels a side, compared on sampling, attached to a frame
// buffer of its own; false when the driver refuses the frame buffer (the names are made
// either way, for the caller to delete).
bool CreateShadowMap(unsigned& frameBuffer, unsigned& texture);

// The brightest enabled light, or null.
const DirectionalLight* SceneLight(const RenderWorld& world);

// An orthographic view from the light over a square of the shadow distance, centred half that
// distance in front of the camera, where shadows matter most.
Matrix4 ShadowViewProjection(const DirectionalLight& light, const Camera& camera);

// The object's world pose as a model matrix.
Matrix4 ModelMatrix(const Transform& transform);

// The scene shader's per-instance attributes of a pose and a material (white without one).
InstanceData MakeInstance(const Matrix4& model, const Material* material);

// The world box (centre and half sizes) around a mesh's bounds under a pose.
void WorldBox(const Matrix4& model, const Bounds& bounds, Vector3& centre, Vector3& half);

// The six planes bounding what a view-projection sees (Gribb and Hartmann), facing inwards.
class Frustum {
  public:
    explicit Frustum(const Matrix4& viewProjection);
    // Whether a world box reaches inside every plane.
    bool Reaches(const Vector3& centre, const Vector3& half) const;

  private:
    struct Plane {
        float a, b, c, d;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace Engine
