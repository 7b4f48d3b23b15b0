#pragma once
// Draws a mesh at its object's pose with a material: one of the runtime's built-in shapes, or
// a mesh of its own made from vertex arrays.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material,
                          PrimitiveMesh mesh = PrimitiveMesh::Cube)
        : Renderer(std::move(material)), mesh(mesh) {}
    MeshRenderer(std::shared_ptr<Material> material, std::shared_ptr<Mesh> ownMesh)
        : Renderer(std::move(material)), ownMesh_(std::move(ownMesh)) {}

    // The built-in shape drawn while the renderer has no mesh of its own.
    PrimitiveMesh mesh = PrimitiveMesh::Cube;

    // A mesh of its own replaces the built-in shape; null goes back to it.
    void SetMesh(std::shared_ptr<Mesh> ownMesh) { ownMesh_ = std::move(ownMesh); }
    // The mesh that is drawn.
    const std::shared_ptr<Mesh>& DrawnMesh() const {
        return ownMesh_ ? ownMesh_ : Mesh::Primitive(mesh);
    }

  private:
    std::shared_ptr<Mesh> ownMesh_;
};

}  // namespace Engine
