#pragma once
// Builders of the built-in meshes (Mesh::Primitive hands out one shared copy of each).
#include <memory>

namespace Engine {

class Mesh;

std::shared_ptr<Mesh> BuildBox();
std::shared_ptr<Mesh> BuildSphere();
std::shared_ptr<Mesh> BuildCapsule();
std::shared_ptr<Mesh> BuildCylinder();
std::shared_ptr<Mesh> BuildPlane();
std::shared_ptr<Mesh> BuildQuad();

}  // namespace Engine
