/*
 * Turns the bytes of a picture file into RGBA pixels that the caller owns. LoadImageFile reads the
 * file and passes it to DecodeImage, which drops empty PNG data chunks, applies the refusals in
 * CheckHeader and then lets stb_image decode. Reasons travel back through an optional error
 * string, and LoadImageFile logs them.
 */
#include "engine/io/Image.h"

#include <cstring>

#include "engine/io/DecoderGuards.h"
#include "engine/io/Files.h"
#include "engine/io/StbImage.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// The signature must hold no NUL byte, because a literal converts to string_view only up to its
// first one.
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
    const bool jpeg = HasSignature(bytes, "\xFF\xD8\xFF");
    if (!jpeg && !HasSignature(bytes, "\x89PNG\r\n\x1a\n"))
        return Fail(error, "not a PNG or JPEG file");
    if (jpeg && !JpegHuffmanTablesFit(bytes)) return Fail(error, "damaged JPEG Huffman table");
    if (!jpeg && !PngChunksFit(bytes)) return Fail(error, "PNG chunk longer than the file");
    // stb_image takes the length of a memory buffer as an int.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "file too large");
    int width = 0, height = 0;
    if (!Stb::Info(bytes, width, height))
        return Fail(error, std::string("unreadable header: ") + Stb::FailureReason());
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return Fail(error, "image of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is larger than allowed");
    return true;
}

}  // namespace

void Image::Release() {
    width = 0;
    height = 0;
    // clear() would keep the capacity; swapping with a temporary hands the memory to it, and it is
    // freed at the end of the statement.
    std::vector<uint8_t>().swap(pixels);
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
    // `bytes` may point into this copy from here on, so it must live until decoding is done.
    const std::optional<std::vector<uint8_t>> repaired = PngWithoutEmptyDataChunks(bytes);
    if (repaired) bytes = *repaired;
    if (!CheckHeader(bytes, error)) return std::nullopt;
    int width = 0, height = 0;
    uint8_t* decoded = Stb::LoadRgba(bytes, width, height);
    if (!decoded) {
        Fail(error, std::string("cannot decode: ") + Stb::FailureReason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    // The cast makes the whole product size_t; the largest picture, 4096 x 4096, takes 67108864
    // bytes.
    image.pixels.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    Stb::Free(decoded);
    return image;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& path) {
    const std::optional<std::string> content = Files::ReadAll(path, kMaxImageFileBytes);
    if (!content) {
        // ReadAll says nothing about a missing file, so this line is what reports one.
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
