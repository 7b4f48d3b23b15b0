/*
 * Measures a closed line of points by the distance driven along it. The constructor drops repeated
 * points and adds up the segment lengths in starts_; the queries then wrap a distance, find its
 * segment and interpolate there. NearestDistance goes the other way, from a point to a distance,
 * by trying the segments in turn.
 */
#include "platform/traffic/RoadLoop.h"

#include <algorithm>
#include <cmath>

namespace Platform::Traffic {

using Engine::Vector3;

RoadLoop::RoadLoop(std::vector<Vector3> points) {
    constexpr float kMillimetre = 1e-3f;
    for (const Vector3& point : points) {
        // Compared with the last point kept, not the last one given: of points at 0, 0.6 and 1.2
        // mm the third stays.
        if (points_.empty() || Vector3::Distance(points_.back(), point) > kMillimetre)
            points_.push_back(point);
    }
    // A list that repeats its first point at the end would otherwise close with a segment of no
    // length.
    while (points_.size() > 1 && Vector3::Distance(points_.back(), points_.front()) <= kMillimetre)
        points_.pop_back();
    if (points_.size() < 2) {
        starts_.assign(points_.size(), 0);
        return;
    }
    for (size_t i = 0; i < points_.size(); ++i) {
        starts_.push_back(length_);
        length_ += Vector3::Distance(points_[i], points_[(i + 1) % points_.size()]);
    }
}

float RoadLoop::Wrap(float distance) const {
    if (length_ <= 0 || !std::isfinite(distance)) return 0;
    // fmod keeps the sign: on a loop of 100, -30 stays -30 and becomes 70 below.
    const float wrapped = std::fmod(distance, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

size_t RoadLoop::SegmentAt(float wrapped) const {
    // Finds the first start beyond the distance and steps back one. With starts 0, 40 and 100, a
    // distance of 40 gives segment 1, so a corner belongs to the segment leaving it.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), wrapped);
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, after - starts_.begin() - 1));
}

Vector3 RoadLoop::PointAt(float distance) const {
    if (points_.empty()) return {};
    if (length_ <= 0) return points_.front();
    const float wrapped = Wrap(distance);
    const size_t i = SegmentAt(wrapped);
    const Vector3& a = points_[i];
    const Vector3& b = points_[(i + 1) % points_.size()];
    const float segment = Vector3::Distance(a, b);
    return Vector3::LerpUnclamped(a, b, segment > 0 ? (wrapped - starts_[i]) / segment : 0);
}

Vector3 RoadLoop::DirectionAt(float distance) const {
    if (length_ <= 0) return Vector3::Forward();
    const size_t i = SegmentAt(Wrap(distance));
    return (points_[(i + 1) % points_.size()] - points_[i]).Normalized();
}

float RoadLoop::NearestDistance(const Vector3& point) const {
    float best = 0;
    float bestSquared = INFINITY;
    for (size_t i = 0; length_ > 0 && i < points_.size(); ++i) {
        const Vector3& a = points_[i];
        const Vector3 ab = points_[(i + 1) % points_.size()] - a;
        const float squared = ab.SqrMagnitude();
        const float t =
            squared > 0 ? std::clamp(Vector3::Dot(point - a, ab) / squared, 0.0f, 1.0f) : 0.0f;
        const float away = (a + ab * t - point).SqrMagnitude();
        if (away < bestSquared) {
            bestSquared = away;
            best = starts_[i] + t * std::sqrt(squared);
        }
    }
    // The far end of the closing segment measures the full length, which wraps to 0, the first
    // point.
    return Wrap(best);
}

// On a loop of 100, from 90 to 10 is -80, which wraps to 20.
float RoadLoop::Ahead(float from, float to) const {
    return Wrap(to - from);
}

}  // namespace Platform::Traffic
