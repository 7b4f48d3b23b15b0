#pragma once
// The floor our renderer is measured against: the same frame of a scene drawn with bare
// OpenGL calls on the same context, from draw lists made once. Per frame it does only what any
// renderer of this scene must: upload the instances, draw the shadow map and the lit meshes
// (one instanced call per mesh, the same programs and uniforms), and wait for the rasteriser.
// What ours adds is everything else: walking the renderers, the frustum tests, batching, the
// interface.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Image.h"
#include "engine/math/Matrix4.h"
#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/GpuCache.h"

namespace Engine {
class Runtime;
class ShaderProgram;
}  // namespace Engine

namespace Bench {

class RawSceneLoop {
  public:
    // The draw lists of the runtime's scene as its renderer sees it now (camera, light,
    // culling), or null with the reason for a scene with more than opaque, untextured meshes.
    static std::unique_ptr<RawSceneLoop> Build(Engine::Runtime& runtime, std::string& error);
    ~RawSceneLoop();
    RawSceneLoop(const RawSceneLoop&) = delete;
    RawSceneLoop& operator=(const RawSceneLoop&) = delete;

    // One frame, finished.
    void DrawFrame();
    Engine::Image ReadPixels() const;

    // What one frame submits, to check against our renderer's counts.
    int DrawCalls() const;
    long long Triangles() const;

  private:
    struct Batch {
        unsigned vertexArray = 0;
        int indexCount = 0;
        size_t first = 0;
        size_t count = 0;
    };
    struct Uniforms;

    RawSceneLoop() = default;
    bool CreateTargets(int width, int height, std::string& error);
    void DrawBatches(const std::vector<Batch>& batches) const;

    Engine::Runtime* runtime_ = nullptr;
    Engine::GpuCache meshes_;
    std::unique_ptr<Engine::ShaderProgram> scene_;
    std::unique_ptr<Engine::ShaderProgram> shadow_;
    std::unique_ptr<Uniforms> uniforms_;
    std::vector<Engine::InstanceData> instances_;
    std::vector<Batch> lit_;
    std::vector<Batch> casters_;
    bool shadows_ = false;
    Engine::Matrix4 viewProjection_;
    Engine::Matrix4 lightViewProjection_;
    Engine::FrameBuffer frame_;
    unsigned shadowFrameBuffer_ = 0, shadowMap_ = 0, instanceBuffer_ = 0;
};

}  // namespace Bench
