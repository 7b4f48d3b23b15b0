#pragma once
// The geometry of a closed road loop: points in driving order, the last joined back to the
// first, measured by the distance driven from the first point. Plain data, so the traffic's
// per-frame work stays a few multiplications per vehicle.
#include <vector>

#include "engine/math/Vector3.h"

namespace Platform::Traffic {

class RoadLoop {
  public:
    RoadLoop() = default;
    // Points closer than a millimetre to the one before are dropped; fewer than two points make
    // an empty loop of length 0, on which every distance is the first point.
    explicit RoadLoop(std::vector<Engine::Vector3> points);

    const std::vector<Engine::Vector3>& Points() const { return points_; }
    float Length() const { return length_; }
    // Any distance, wrapped onto 0..Length.
    float Wrap(float distance) const;
    Engine::Vector3 PointAt(float distance) const;
    // The unit direction of travel there.
    Engine::Vector3 DirectionAt(float distance) const;
    // The distance along the loop of the loop's point nearest to `point`.
    float NearestDistance(const Engine::Vector3& point) const;
    // How far `from` has to drive to reach `to`, going forward: 0..Length.
    float Ahead(float from, float to) const;

  private:
    // The segment holding a wrapped distance.
    size_t SegmentAt(float wrapped) const;

    std::vector<Engine::Vector3> points_;
    // starts_[i]: distance of points_[i] from the first point.
    std::vector<float> starts_;
    float length_ = 0;
};

}  // namespace Platform::Traffic
