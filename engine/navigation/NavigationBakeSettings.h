#pragma once
// How a navigation mesh is baked: voxel size, the agents it is made for, and which static
// colliders take part.
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

struct NavigationBakeSettings {
    // Horizontal and vertical voxel size in metres: finer follows the geometry more closely
    // and bakes more slowly.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // The agents the mesh is made for: the gaps they fit through, the steps and slopes they
    // climb (degrees), and how far from walls they keep.
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // The mesh is built in square tiles of this many cells: a large city never hits the
    // vertex limit of a single tile, and each tile only looks at the geometry above it.
    int tileSize = 128;
    // Static colliders on these layers become navigation geometry.
    LayerMask layers = kAllLayers;
};

}  // namespace Engine
