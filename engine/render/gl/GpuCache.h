#pragma once
// The GPU copies of meshes and textures, made on first use and dropped once their owner is
// gone. Textures are uploaded again whenever their pixels changed (a playing video).
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace Engine {

class Mesh;
class Texture;

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class GpuCache {
  public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The mesh's vertex array: attributes 0 (position), 1 (normal) and 2 (texture coordinate).
    const GpuMesh& MeshOf(const std::shared_ptr<const Mesh>& mesh);
    // The OpenGL texture of an image, current with its pixels; 0 for an empty image.
    unsigned TextureOf(const std::shared_ptr<const Texture>& texture);
    // Frees what belonged to meshes and textures that no longer exist.
    void DropUnused();

  private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> owner;
        unsigned id = 0;
        unsigned long long revision = ~0ull;
        int width = 0;
        int height = 0;
    };

    static void Free(MeshEntry& entry);
    static void Free(TextureEntry& entry);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
};

// Per-instance attributes of the scene shader, 24 floats an instance: the object's pose as
// four columns at 3 to 6, its colour at 7 and its emission at 8.
struct InstanceData {
    float model[16];
    float color[4];
    float emission[4];
};

// Points the bound vertex array's instance attributes at `buffer`, from `firstInstance` on.
void BindInstanceAttributes(unsigned buffer, size_t firstInstance);

}  // namespace Engine
