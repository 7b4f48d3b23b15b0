/*
 * Switches a renderer between a shared material and its own copy, and lists it in the RenderWorld
 * while enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // The next GetMaterial then copies again.
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (material_ && !ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::OnEnable() {
    GetRuntime().Service<RenderWorld>().Add(*this);
}

void Renderer::OnDisable() {
    // Without a RenderWorld there is no list to leave.
    if (auto* world = GetRuntime().FindService<RenderWorld>()) world->Remove(*this);
}

}  // namespace Engine
