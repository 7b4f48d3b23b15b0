#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end, linear in time) maps
// onto the way from its start value to its end value. Every curve starts at 0 and ends at 1.
namespace Platform {

enum class Ease {
    Linear,
    InQuad,     // starts slow, speeds up
    OutQuad,    // starts fast, slows into the end: the default of every tween
    InOutQuad,  // slow at both ends
    InExpo,     // nearly still, then a rush at the end (fades that drop away late)
    OutExpo,    // a rush at the start, then a long settle
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of `progress`, which is clamped to 0..1 first.
float Evaluate(Ease ease, float progress);

}  // namespace Platform
