/*
 * Collects unlit triangles in memory and sends them to OpenGL in one upload. SetTexture only
 * records the current texture and mode; Triangle, which Quad also goes through, extends the last
 * run while that state is unchanged and opens a new run otherwise, so drawing order is kept. Draw
 * uploads the whole list and makes one call per run. Draw leaves the list in place, so Clear has
 * to come before the next frame's triangles.
 */
#include "engine/render/gl/UnlitBatch.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/ShaderProgram.h"

namespace Engine {

// Both names stay 0 until the first Draw that has vertices; after that the context must be current
// here.
UnlitBatch::~UnlitBatch() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void UnlitBatch::Clear() {
    vertices_.clear();
    runs_.clear();
    texture_ = 0;
    mode_ = UnlitMode::Color;
}

void UnlitBatch::SetTexture(unsigned texture, UnlitMode mode) {
    // With the texture forced to 0, plain coloured triangles continue one run whatever texture was
    // passed.
    if (mode == UnlitMode::Color) texture = 0;
    texture_ = texture;
    mode_ = mode;
}

void UnlitBatch::Triangle(const UnlitVertex& a, const UnlitVertex& b, const UnlitVertex& c) {
    // Two quads with the same texture and mode make one run with first 0 and count 12; a change of
    // either then opens a run with first 12.
    if (runs_.empty() || runs_.back().texture != texture_ || runs_.back().mode != mode_)
        runs_.push_back({texture_, mode_, vertices_.size(), 0});
    vertices_.insert(vertices_.end(), {a, b, c});
    runs_.back().count += 3;
}

void UnlitBatch::Quad(const Vector3 corners[4], const Vector2& uvMin, const Vector2& uvMax,
                      const Color& color) {
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    UnlitVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y,
                color.r,      color.g,      color.b,      color.a};
    }
    Triangle(v[0], v[1], v[2]);
    Triangle(v[0], v[2], v[3]);
}

void UnlitBatch::TurnSince(size_t mark, const Vector2& pivot, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Positions change in place and the runs stay valid. With pivot (1, 1) and a quarter turn, (2,
    // 1) goes to (1, 2).
    for (size_t i = mark; i < vertices_.size(); ++i) {
        UnlitVertex& v = vertices_[i];
        const float x = v.x - pivot.x;
        const float y = v.y - pivot.y;
        v.x = pivot.x + x * c - y * s;
        v.y = pivot.y + x * s + y * c;
    }
}

void UnlitBatch::Draw(ShaderProgram& program, const Matrix4& matrix, FrameStats& stats) {
    if (vertices_.empty()) return;
    // Created on first use, so a batch can be constructed before a context exists.
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const GLsizei stride = sizeof(UnlitVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        // Offsets follow UnlitVertex: position at float 0, texture coordinates at float 3, colour
        // at float 5.
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(5 * sizeof(float)));
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UnlitVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    program.Use();
    glUniformMatrix4fv(program.Uniform("uMatrix"), 1, GL_FALSE, matrix.m.data());
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glUniform1i(program.Uniform("uMode"), static_cast<int>(run.mode));
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(run.count / 3);
    }
    glBindVertexArray(0);
}

}  // namespace Engine
