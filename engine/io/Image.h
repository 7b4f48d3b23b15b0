#pragma once
// Decoded images: PNG and JPEG files turned into 8-bit RGBA pixels (stb_image).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Pixels as 8-bit red, green, blue, alpha, row by row from the top; width * height * 4 bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return width == 0 || height == 0; }
    // Frees the pixels (the memory, not only the size) and leaves an empty image.
    void Release();
};

// Larger images are refused before any pixel memory is taken, so a forged header cannot ask
// for gigabytes. Our largest pictures are full-screen ad images (a phone screen is at most
// about 3200 pixels long); 4096 x 4096 RGBA is 64 MB.
inline constexpr int kMaxImageSide = 4096;
// Image files come from the build or from downloads, which stop at 64 MB; a compressed picture
// of the largest size is far smaller.
inline constexpr size_t kMaxImageFileBytes = 64 * 1024 * 1024;

// Decodes a PNG or JPEG file held in memory. Nothing, with the reason in `error`, for any other
// format, a damaged file or one larger than kMaxImageSide on a side.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
// Reads and decodes a file; failures are logged with the path.
std::optional<Image> LoadImageFile(const std::filesystem::path& path);

}  // namespace Engine
