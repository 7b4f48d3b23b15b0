// Arbitrary bytes into the image decoder: no crash, no huge allocation, and a decoded image
// always has exactly width * height RGBA pixels within the size limit.
#include <cstdint>
#include <cstdlib>

#include "engine/io/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto image = Engine::DecodeImage({data, size}, &error);
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 || image->width > Engine::kMaxImageSide ||
        image->height > Engine::kMaxImageSide ||
        image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4)
        std::abort();
    return 0;
}
