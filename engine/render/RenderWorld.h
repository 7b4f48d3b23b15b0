#pragma once
// What the renderer draws: the enabled renderers, cameras and lights, kept as they are enabled
// and disabled so that drawing never searches the scene. Order is the order of enabling, so a
// frame is drawn the same way every run.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/EnabledList.h"

namespace Engine {

class Camera;
class DirectionalLight;
class Renderer;

class RenderWorld : public RuntimeService {
  public:
    explicit RenderWorld(Runtime&) {}

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(DirectionalLight& light);
    void Remove(DirectionalLight& light);

    // The live entries; destroyed ones are skipped.
    std::vector<Renderer*> Renderers() const;
    std::vector<Camera*> Cameras() const;
    std::vector<DirectionalLight*> Lights() const;

    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }

  private:
    EnabledList<Renderer> renderers_;
    EnabledList<Camera> cameras_;
    EnabledList<DirectionalLight> lights_;
    RenderSettings settings_;
};

}  // namespace Engine
