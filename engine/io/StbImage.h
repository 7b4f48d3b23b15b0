#pragma once
// The few stb_image calls Image.cpp makes, wrapped so that the library's code lives in one
// translation unit of its own (StbImage.cpp). Internal to engine/io.
#include <cstdint>
#include <span>

namespace Engine::Stb {

// Width, height and channels from the header, without decoding; false when unreadable.
bool Info(std::span<const uint8_t> bytes, int& width, int& height);
// Decodes to 8-bit RGBA; null on failure. Free the result with Free.
uint8_t* LoadRgba(std::span<const uint8_t> bytes, int& width, int& height);
void Free(uint8_t* pixels);
// Why the last call failed.
const char* FailureReason();

}  // namespace Engine::Stb
