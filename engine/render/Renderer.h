#pragma once
// The base of everything drawn with a material: mesh renderers, and the particle and line
// renderers of the effects. Lets code that tints "every renderer in a hierarchy" find them all.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/ListPlace.h"
#include "engine/render/Material.h"

namespace Engine {

class Renderer : public Component {
  public:
    Renderer() = default;
    explicit Renderer(std::shared_ptr<Material> material) : material_(std::move(material)) {}
    // A clone shares the original's material until it asks for its own copy.
    Renderer(const Renderer& other)
        : Component(other), castsShadows(other.castsShadows), material_(other.material_) {}

    // The material as assigned, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on the first call; changes to it touch no
    // other renderer. Null when the renderer has no material.
    const std::shared_ptr<Material>& GetMaterial();

    // Whether it darkens what lies behind it from the light.
    bool castsShadows = true;

    // The renderer's drawing list (RenderWorld) keeps the enabled renderers.
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class>
    friend class EnabledList;

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    // Its place in the render world's list (see EnabledList).
    ListPlace listPlace_;
};

}  // namespace Engine
