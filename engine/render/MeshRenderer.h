#pragma once
// Draws one of the runtime's primitive meshes at its object's pose with a material.
#include "engine/render/Renderer.h"

namespace Engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material,
                          PrimitiveMesh mesh = PrimitiveMesh::Cube)
        : Renderer(std::move(material)), mesh(mesh) {}

    PrimitiveMesh mesh = PrimitiveMesh::Cube;
};

}  // namespace Engine
