#pragma once
// An axis-aligned rectangle in canvas pixels: origin at the lower-left corner, y up.
#include "engine/math/Vector3.h"

namespace Engine {

struct Rectangle {
    Vector2 min;  // lower-left corner
    Vector2 max;  // upper-right corner

    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vector2 Size() const { return {Width(), Height()}; }
    constexpr Vector2 Centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Edges count as inside, so a point on the border between two touching rectangles hits
    // both and the topmost of them wins.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const Rectangle& o) const = default;
};

}  // namespace Engine
