#pragma once
// The GLSL sources of the renderer's programs (OpenGL 3.3 core).

namespace Engine::Shaders {

// Lit, shadowed, fogged meshes, drawn instanced (per-instance pose, colour and emission).
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Unlit coloured triangles, optionally textured or masked by a glyph atlas: particles, lines
// and the interface.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;

}  // namespace Engine::Shaders
