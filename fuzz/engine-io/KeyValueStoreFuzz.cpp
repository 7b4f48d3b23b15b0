// Arbitrary bytes as the key-value store's file: no crash, and what it reads writes and reads
// back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/io/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Engine::KeyValueStore;
    KeyValueStore::Values values;
    if (!KeyValueStore::Parse({reinterpret_cast<const char*>(data), size}, values)) return 0;
    const std::string written = KeyValueStore::Format(values);
    KeyValueStore::Values again;
    if (!KeyValueStore::Parse(written, again) || KeyValueStore::Format(again) != written) {
        std::fprintf(stderr, "not a fixed point:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
