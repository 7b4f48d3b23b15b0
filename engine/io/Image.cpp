#include "engine/io/Image.h"

#include <cstring>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

// stb_image's code compiled here, for PNG and JPEG only, and with internal linkage so that no
// other library's copy can clash with it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb_image.h>

namespace Engine {
namespace {

bool HasSignature(std::span<const uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// stb reads sizes from the header without decoding; refuse what we will not hold.
bool CheckHeader(std::span<const uint8_t> bytes, std::string* error) {
    if (!HasSignature(bytes, "\x89PNG\r\n\x1a\n") && !HasSignature(bytes, "\xFF\xD8\xFF"))
        return Fail(error, "not a PNG or JPEG file");
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "file too large");
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &channels))
        return Fail(error, std::string("unreadable header: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return Fail(error, "image of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is larger than allowed");
    return true;
}

}  // namespace

void Image::Release() {
    width = 0;
    height = 0;
    std::vector<uint8_t>().swap(pixels);
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
    if (!CheckHeader(bytes, error)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channels, STBI_rgb_alpha);
    if (!decoded) {
        Fail(error, std::string("cannot decode: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return image;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path) {
    const std::optional<std::string> content = Files::ReadAll(path);
    if (!content) {
        Log::Error("Image: cannot read " + path.string());
        return std::nullopt;
    }
    std::string error;
    std::optional<Image> image =
        DecodeImage({reinterpret_cast<const uint8_t*>(content->data()), content->size()}, &error);
    if (!image) Log::Error("Image: cannot decode " + path.string() + ": " + error);
    return image;
}

}  // namespace Engine
