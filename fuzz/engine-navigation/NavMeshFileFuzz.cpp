// Arbitrary bytes as a cached navigation mesh: no crash; a mesh it accepts saves to bytes that
// load again. Each input is also tried with its own digest appended, so that the fuzzer gets
// past the checksum to the tiles Detour reads (a file with a matching digest is not
// necessarily one this program wrote).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Sha256.h"
#include "engine/navigation/internal/NavMeshFile.h"

namespace {

void LoadAndReload(std::string_view bytes) {
    using namespace Engine::NavigationInternal;
    std::string reason;
    NavMeshPtr mesh = LoadNavMesh(bytes, reason);
    if (!mesh) return;
    if (!LoadNavMesh(SaveNavMesh(*mesh), reason)) {
        std::fprintf(stderr, "a mesh it read does not read back: %s\n", reason.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadAndReload(bytes);
    LoadAndReload(std::string(bytes) + Engine::Sha256Hex(bytes));
    return 0;
}
