// Arbitrary bytes as a cached navigation mesh: no crash; a mesh it accepts saves to bytes that
// load again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/navigation/internal/NavMeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Engine::NavigationInternal;
    std::string reason;
    NavMeshPtr mesh = LoadNavMesh({reinterpret_cast<const char*>(data), size}, reason);
    if (!mesh) return 0;
    if (!LoadNavMesh(SaveNavMesh(*mesh), reason)) {
        std::fprintf(stderr, "a mesh it read does not read back: %s\n", reason.c_str());
        std::abort();
    }
    return 0;
}
