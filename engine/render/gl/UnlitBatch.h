#pragma once
// Unlit triangles collected in drawing order and drawn with as few calls as the order allows:
// one call for every run of triangles that share a texture. The interface, particles and
// lines are drawn through it.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class ShaderProgram;
struct FrameStats;

enum class UnlitMode { Color = 0, Image = 1, GlyphMask = 2 };

struct UnlitVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class UnlitBatch {
  public:
    UnlitBatch() = default;
    ~UnlitBatch();
    UnlitBatch(const UnlitBatch&) = delete;
    UnlitBatch& operator=(const UnlitBatch&) = delete;

    // Starts a new frame's list.
    void Clear();
    // Triangles from here on use this texture (0 with UnlitMode::Color).
    void SetTexture(unsigned texture, UnlitMode mode);
    // A quad from its four corners, counter-clockwise from the lower left, and the texture
    // coordinates of the lower-left and upper-right corners.
    void Quad(const Vector3 corners[4], const Vector2& uvMin, const Vector2& uvMax,
              const Color& color);
    void Triangle(const UnlitVertex& a, const UnlitVertex& b, const UnlitVertex& c);
    bool Empty() const { return vertices_.empty(); }
    // How many vertices are collected: a mark for TurnSince.
    size_t VertexCount() const { return vertices_.size(); }
    // Turns the vertices added since `mark` about `pivot` in the drawing plane, counter-clockwise
    // by `radians` (x to the right, y up).
    void TurnSince(size_t mark, const Vector2& pivot, float radians);

    // Draws everything collected with `matrix` (the current blending and depth state apply).
    void Draw(ShaderProgram& program, const Matrix4& matrix, FrameStats& stats);

  private:
    struct Run {
        unsigned texture;
        UnlitMode mode;
        size_t first;
        size_t count;
    };

    std::vector<UnlitVertex> vertices_;
    std::vector<Run> runs_;
    unsigned texture_ = 0;
    UnlitMode mode_ = UnlitMode::Color;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
};

}  // namespace Engine
