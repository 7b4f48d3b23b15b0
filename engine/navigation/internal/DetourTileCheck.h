#pragma once
// Detour trusts the counts and indices of a tile's data: addTile lays its arrays out by the
// header's counts and follows the polygons' vertex, neighbour and detail indices unchecked.
// Tiles read from a file are checked against their size and themselves first.
#include <cstddef>

namespace Engine::NavigationInternal {

// True when `size` bytes at `data` (aligned as dtAlloc aligns) are a tile of this Detour version
// whose arrays fit in them and whose indices all stay inside their arrays; no polygon index
// reaches `maxPolys`.
bool IsSoundTile(const unsigned char* data, size_t size, int maxPolys);

}  // namespace Engine::NavigationInternal
