// stb_image compiled for PNG and JPEG only, with internal linkage so that no other library's
// copy can clash with it. Callers pass files through DecoderGuards.h first.
//
// This file alone is built without UBSan's shift checks (GCC cannot leave out only the
// shift-exponent part). On damaged JPEG data, the stb_image Debian ships (2.27) takes more
// bits from its bit buffer than it holds (the fast AC path of stbi__jpeg_decode_block, fixed
// upstream in 2.28); the count goes negative and the next refill shifts by 32 or more. The
// processor masks the shift, the damaged file decodes to garbage pixels, and no memory access
// depends on the count: every table look-up is masked. No guard can be made from outside, as
// the fault depends on the entropy-coded data itself.
//
// Its allocations are zeroed: a damaged JPEG whose scan names a Huffman table the file never
// defined makes stb 2.27 decode with that table's uninitialised arrays, and indexes computed
// from leftover heap bytes read far outside them. A zeroed table decodes every code as the
// first symbol, in bounds and the same every time.
#include <cstdlib>

#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb_image.h>

#include "engine/io/StbImage.h"

namespace Engine::Stb {

bool Info(std::span<const uint8_t> bytes, int& width, int& height) {
    int channels = 0;
    return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                 &channels) != 0;
}

uint8_t* LoadRgba(std::span<const uint8_t> bytes, int& width, int& height) {
    int channels = 0;
    return stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                 &channels, STBI_rgb_alpha);
}

void Free(uint8_t* pixels) {
    stbi_image_free(pixels);
}

const char* FailureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown";
}

}  // namespace Engine::Stb
