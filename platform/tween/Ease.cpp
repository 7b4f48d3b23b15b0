#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float Evaluate(Ease ease, float progress) {
    const float t = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InExpo:
            // 2^(10(t-1)) is 1/1024 at t = 0; pin the ends so the curve starts and ends exactly.
            return t <= 0 ? 0 : (t >= 1 ? 1 : std::exp2(10 * (t - 1)));
        case Ease::OutExpo:
            return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::exp2(-10 * t));
    }
    return t;
}

}  // namespace Platform
