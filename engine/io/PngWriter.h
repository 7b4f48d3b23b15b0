#pragma once
// Images written as PNG files (stb_image_write): screenshots and generated media.
#include <filesystem>
#include <string>

#include "engine/io/Image.h"

namespace Engine {

// The PNG bytes of an RGBA image; empty for an empty image.
std::string EncodePng(const Image& image);
// Writes the image as a PNG file atomically; false with the reason in `error`.
bool SavePng(const std::filesystem::path& path, const Image& image, std::string& error);

}  // namespace Engine
