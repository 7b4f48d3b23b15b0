/*
 * Keeps the light in RenderWorld's list while it is enabled; disabling without a RenderWorld does
 * nothing.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

void DirectionalLight::OnEnable() {
    GetRuntime().Service<RenderWorld>().Add(*this);
}

void DirectionalLight::OnDisable() {
    if (auto* world = GetRuntime().FindService<RenderWorld>()) world->Remove(*this);
}

}  // namespace Engine
