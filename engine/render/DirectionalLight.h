#pragma once
// The sun: light from one direction (its object's forward axis) over the whole scene, casting
// shadows. The scene has one; when several are enabled the brightest is used.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/ListPlace.h"

namespace Engine {

class DirectionalLight : public Component {
  public:
    Color color = Color::White();
    float intensity = 1;
    bool castsShadows = true;
    // Shadows are drawn up to this far from the camera, in metres; the shadow map's detail is
    // spread over that distance.
    float shadowDistance = 60;
    // How dark a shadowed surface is next to a lit one: 1 leaves only the ambient light.
    float shadowStrength = 0.8f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class>
    friend class EnabledList;
    // Its place in the render world's list (see EnabledList).
    ListPlace listPlace_;
};

}  // namespace Engine
