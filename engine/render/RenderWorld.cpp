/*
 * Passes renderers, cameras and lights on to a separate list for each kind, and reads the live
 * ones back for drawing.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Renderer.h"

namespace Engine {

void RenderWorld::Add(Renderer& renderer) {
    renderers_.Add(renderer);
}
void RenderWorld::Remove(Renderer& renderer) {
    renderers_.Remove(renderer);
}
void RenderWorld::Add(Camera& camera) {
    cameras_.Add(camera);
}
void RenderWorld::Remove(Camera& camera) {
    cameras_.Remove(camera);
}
void RenderWorld::Add(DirectionalLight& light) {
    lights_.Add(light);
}
void RenderWorld::Remove(DirectionalLight& light) {
    lights_.Remove(light);
}

// The caller gets its own vector, so renderers enabled or disabled during a walk do not change it.
std::vector<Renderer*> RenderWorld::Renderers() const {
    return renderers_.Live();
}
std::vector<Camera*> RenderWorld::Cameras() const {
    return cameras_.Live();
}
std::vector<DirectionalLight*> RenderWorld::Lights() const {
    return lights_.Live();
}

}  // namespace Engine
