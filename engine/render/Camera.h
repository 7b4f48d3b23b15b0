#pragma once
// A camera: where the scene is seen from. Among the enabled cameras on active objects the one
// with the highest priority draws the frame (the one enabled first on a tie), so a
// rig that wants the view raises its camera's priority rather than switching others off.
//
// The camera looks along its object's forward axis with a perspective of `fieldOfView`
// degrees, measured vertically; the window's shape sets the horizontal extent.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/render/ListPlace.h"

namespace Engine {

class Runtime;

class Camera : public Component {
  public:
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    // What the frame shows where nothing is drawn.
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    int priority = 0;

    Matrix4 ViewMatrix() const;
    // Where a world point shows on a screen of `screenSize` pixels: x and y in screen pixels
    // (origin at the lower-left corner, y up), z its distance in front of the camera along the
    // view axis, negative for a point behind it (whose x and y are then mirrored, as a
    // projection through the camera's centre puts them).
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;
    // For a target `aspect` (width / height) wide.
    Matrix4 ProjectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class>
    friend class EnabledList;
    // Its place in the render world's list (see EnabledList).
    ListPlace listPlace_;
};

// The camera that draws the frame, or null when no camera is enabled.
Camera* ActiveCamera(const Runtime& runtime);

}  // namespace Engine
