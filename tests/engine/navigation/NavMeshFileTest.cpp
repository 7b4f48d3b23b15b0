#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/io/Sha256.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/navigation/internal/NavMeshFile.h"

namespace Engine::NavigationInternal {
namespace {

constexpr size_t kDigestSize = 64;
// Where the file keeps the mesh's limits and its first tile (after the tile's size).
constexpr size_t kMaxTilesAt = 32;
constexpr size_t kMaxPolysAt = 36;
constexpr size_t kFirstTileAt = 48;

// A baked 10 m square floor as the cache file holds it.
std::string FloorFile() {
    NavigationGeometry floor;
    floor.vertices = {-5, 0, -5, 5, 0, -5, 5, 0, 5, -5, 0, 5};
    floor.triangles = {0, 2, 1, 0, 3, 2};
    const NavMeshPtr mesh = BuildNavMesh(floor, NavigationBakeSettings{});
    return mesh ? SaveNavMesh(*mesh) : std::string();
}

template <class T>
void Poke(std::string& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <class T>
T Peek(const std::string& bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Changes the file and gives it the digest of its new contents, as a file this program did not
// write may carry.
std::string Forged(const std::string& file, const std::function<void(std::string&)>& change) {
    std::string body = file.substr(0, file.size() - kDigestSize);
    change(body);
    return body + Sha256Hex(body);
}

TEST(NavMeshFile, AFileWithAMatchingDigestIsStillCheckedBeforeDetourTrustsIt) {
    const std::string file = FloorFile();
    ASSERT_FALSE(file.empty());
    std::string reason;
    ASSERT_TRUE(LoadNavMesh(Forged(file, [](std::string&) {}), reason)) << reason;

    const size_t polyCountAt = kFirstTileAt + offsetof(dtMeshHeader, polyCount);
    const size_t vertCountAt = kFirstTileAt + offsetof(dtMeshHeader, vertCount);
    const struct {
        const char* damage;
        std::function<void(std::string&)> change;
    } cases[] = {
        // Detour would allocate its tile table (gigabytes) before refusing these.
        {"tile limits no bake writes",
         [](std::string& b) { Poke<int32_t>(b, kMaxTilesAt, 1 << 30); }},
        {"polygon limit no bake writes", [](std::string& b) { Poke<int32_t>(b, kMaxPolysAt, 3); }},
        // Detour lays the tile's arrays out by these counts, past the end of its data.
        {"polygon count past the tile's end",
         [&](std::string& b) { Poke<int32_t>(b, polyCountAt, 100000); }},
        {"negative vertex count", [&](std::string& b) { Poke<int32_t>(b, vertCountAt, -1); }},
        // Every polygon's vertices must be vertices of the tile.
        {"vertex index past the tile's vertices",
         [&](std::string& b) {
             const auto vertices = static_cast<size_t>(Peek<int32_t>(b, vertCountAt));
             const size_t polysAt = kFirstTileAt + ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) +
                                    ((sizeof(float) * 3 * vertices + 3) & ~size_t{3});
             Poke<uint16_t>(b, polysAt + offsetof(dtPoly, verts), 0xfff0);
         }},
    };
    for (const auto& forged : cases) {
        reason.clear();
        EXPECT_FALSE(LoadNavMesh(Forged(file, forged.change), reason)) << forged.damage;
        EXPECT_FALSE(reason.empty()) << forged.damage;
    }
}

}  // namespace
}  // namespace Engine::NavigationInternal
