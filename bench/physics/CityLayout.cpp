#include "bench/physics/CityLayout.h"

#include <cmath>
#include <random>

namespace Bench {
namespace {

constexpr int Cells = 45;  // 45 x 45 cells of 8.9 m; the first 2,000 hold a building
constexpr float Cell = CityLayout::Extent / Cells;
constexpr float Footprint = 5.0f;  // leaves streets of 3.9 m on the grid lines
constexpr int BuildingCount = 2000;
constexpr int WalkerCount = 200;
constexpr int QueryCount = 64;

// Where grid line `i` runs: the middle of a street.
float Line(int i) {
    return -CityLayout::Extent / 2 + i * Cell;
}

CityLayout Make() {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> height(4.0f, 30.0f);
    std::uniform_int_distribution<int> line(1, Cells - 1);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    CityLayout city;
    city.ground = {{0, -0.5f, 0}, {CityLayout::Extent + 20, 1, CityLayout::Extent + 20}};
    for (int i = 0; i < BuildingCount; ++i) {
        float h = height(random);
        float x = Line(i % Cells) + Cell / 2, z = Line(i / Cells) + Cell / 2;
        city.buildings.push_back({{x, h / 2, z}, {Footprint, h, Footprint}});
    }
    for (int i = 0; i < WalkerCount; ++i) {
        bool alongX = i % 2 == 0;
        float across = Line(line(random)), along = Line(line(random)) + Cell / 2;
        Engine::Vector3 feet =
            alongX ? Engine::Vector3(along, 0, across) : Engine::Vector3(across, 0, along);
        city.walkers.push_back(feet + Engine::Vector3(0, CityLayout::WalkerHeight / 2 + 0.02f, 0));
        city.headings.push_back(alongX ? Engine::Vector3::Right() : Engine::Vector3::Forward());
    }
    for (int i = 0; i < QueryCount; ++i) {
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
    if (along > CityLayout::Extent / 2 - 20)
        heading = -heading;
    else if (along < -CityLayout::Extent / 2 + 20)
        heading = -heading;
    Engine::Vector3 v = heading * CityLayout::WalkSpeed;
    v.y = verticalSpeed;
    return v;
}

}  // namespace Bench
