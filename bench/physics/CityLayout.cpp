/*
 * Builds the benchmark city on the first call of City(), which from then on hands out the same
 * const object. Make draws heights, walkers and query points in turn from one seeded generator, so
 * a draw added or moved shifts what is drawn after it. WalkVelocity may flip the heading it is
 * given, so callers pass a copy of their own.
 */
#include "bench/physics/CityLayout.h"

#include <cmath>
#include <random>

namespace Bench {
namespace {

constexpr int kCells = 45;  // 45 x 45 cells of 8.9 m; the first 2,000 hold a building
constexpr float kCell = CityLayout::kExtent / kCells;
constexpr float kFootprint = 5.0f;  // leaves streets of 3.9 m on the grid lines
constexpr int kBuildingCount = 2000;
constexpr int kWalkerCount = 200;
constexpr int kQueryCount = 64;

// Where grid line `i` runs: the middle of a street.
float Line(int i) {
    return -CityLayout::kExtent / 2 + i * kCell;
}

CityLayout Make() {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> height(4.0f, 30.0f);
    std::uniform_int_distribution<int> line(1, kCells - 1);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    CityLayout city;
    // The ground is 1 m thick and centred at -0.5, so its top lies at y = 0.
    city.ground = {{0, -0.5f, 0}, {CityLayout::kExtent + 20, 1, CityLayout::kExtent + 20}};
    for (int i = 0; i < kBuildingCount; ++i) {
        float h = height(random);
        // Building 46 stands in column 1 of row 1, at x = z = -186.7, half a cell past the grid
        // lines.
        float x = Line(i % kCells) + kCell / 2, z = Line(i / kCells) + kCell / 2;
        city.buildings.push_back({{x, h / 2, z}, {kFootprint, h, kFootprint}});
    }
    for (int i = 0; i < kWalkerCount; ++i) {
        bool alongX = i % 2 == 0;
        float across = Line(line(random)), along = Line(line(random)) + kCell / 2;
        Engine::Vector3 feet =
            alongX ? Engine::Vector3(along, 0, across) : Engine::Vector3(across, 0, along);
        city.walkers.push_back(feet + Engine::Vector3(0, CityLayout::kWalkerHeight / 2 + 0.02f, 0));
        city.headings.push_back(alongX ? Engine::Vector3::Right() : Engine::Vector3::Forward());
    }
    for (int i = 0; i < kQueryCount; ++i) {
        // Braces evaluate left to right, so x is drawn before z on any compiler.
        city.queryPoints.push_back({Line(line(random)), 1.5f, Line(line(random))});
        float a = angle(random);
        city.queryDirections.push_back({std::cos(a), 0, std::sin(a)});
    }
    return city;
}

}  // namespace

const CityLayout& City() {
    static const CityLayout city = Make();
    return city;
}

Engine::Vector3 WalkVelocity(Engine::Vector3& heading, const Engine::Vector3& position,
                             float verticalSpeed) {
    const float along = Engine::Vector3::Dot(position, heading);
    if (along > CityLayout::kExtent / 2 - 20)
        heading = -heading;
    else if (along < -CityLayout::kExtent / 2 + 20)
        heading = -heading;
    Engine::Vector3 v = heading * CityLayout::kWalkSpeed;
    // The caller's vertical speed is kept, so setting this velocity on a body does not cancel its
    // fall.
    v.y = verticalSpeed;
    return v;
}

}  // namespace Bench
