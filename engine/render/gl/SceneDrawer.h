#pragma once
// Draws the scene as one camera sees it: a shadow map from the light, then the opaque meshes
// (instanced: every mesh and texture pair is one draw call), then the transparent meshes from
// far to near, then particles and lines. Objects outside the camera's view are skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/UnlitBatch.h"

namespace Engine {

class Camera;
class DirectionalLight;
class Mesh;
class RenderWorld;
class ShaderProgram;
class Texture;
struct FrameStats;

class SceneDrawer {
  public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Compiles the programs; false with the reason when one does not compile.
    bool Initialise(std::string& error);
    // Draws into the bound frame buffer of `width` x `height` pixels.
    void Draw(const RenderWorld& world, const Camera& camera, int width, int height,
              GpuCache& cache, UnlitBatch& unlit, ShaderProgram& unlitProgram, FrameStats& stats);

  private:
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Texture> texture;
        std::vector<InstanceData> instances;
        size_t firstInstance = 0;
    };
    struct Transparent {
        float distance;
        size_t order;
        size_t kind;  // in transparentKinds_
        InstanceData instance;
    };
    struct BatchSet {
        std::vector<Batch> batches;
        void Clear();
        Batch& For(const std::shared_ptr<const Mesh>& mesh,
                   const std::shared_ptr<const Texture>& texture);
    };

    void Collect(const RenderWorld& world, const Matrix4& viewProjection,
                 const Matrix4* lightViewProjection, const Vector3& cameraPosition,
                 FrameStats& stats);
    void UploadInstances();
    void DrawShadowMap(const Matrix4& lightViewProjection, GpuCache& cache, FrameStats& stats);
    void DrawMeshes(const Camera& camera, const Matrix4& viewProjection,
                    const Matrix4& lightViewProjection, const DirectionalLight* light,
                    const RenderWorld& world, GpuCache& cache, FrameStats& stats);
    void DrawBatch(const Batch& batch, size_t firstInstance, size_t count, GpuCache& cache,
                   ShaderProgram* program, FrameStats& stats);
    void CollectEffects(const RenderWorld& world, const Camera& camera, UnlitBatch& unlit,
                        GpuCache& cache);

    std::unique_ptr<ShaderProgram> scene_;
    std::unique_ptr<ShaderProgram> shadow_;
    BatchSet opaque_;
    BatchSet transparentKinds_;
    BatchSet shadowCasters_;
    std::vector<Transparent> transparent_;
    std::vector<InstanceData> upload_;
    unsigned instanceBuffer_ = 0;
    unsigned shadowFrameBuffer_ = 0;
    unsigned shadowMap_ = 0;
    bool shadowsThisFrame_ = false;
};

}  // namespace Engine
