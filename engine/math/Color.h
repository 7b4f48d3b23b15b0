#pragma once
// Linear RGBA colour with components in 0..1.

namespace Engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color& o) const = default;
    // Component by component, as a tint multiplies a colour.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
};

}  // namespace Engine
