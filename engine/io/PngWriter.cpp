// stb_image_write compiled for PNG only, with internal linkage like stb_image in StbImage.cpp.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "engine/io/Files.h"
#include "engine/io/PngWriter.h"

namespace Engine {
namespace {

// Callback through which stb hands over encoded bytes; context must be the std::string whose
// address EncodePng passes.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

}  // namespace

std::string EncodePng(const Image& image) {
    std::string bytes;
    // The encoder reads width * height * 4 bytes without knowing the buffer's size, so a mismatch
    // must stop here: a 2 x 3 image needs exactly 24.
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return bytes;
    stbi_write_png_to_func(Append, &bytes, image.width, image.height, 4, image.pixels.data(),
                           image.width * 4);
    return bytes;
}

bool SavePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    const std::string bytes = EncodePng(image);
    // An empty result is EncodePng's only failure signal. Stopping here keeps an existing file
    // from being replaced by an empty one.
    if (bytes.empty()) {
        error = "there is no picture to write to " + path.string();
        return false;
    }
    if (!Files::WriteAtomic(path, bytes)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace Engine
