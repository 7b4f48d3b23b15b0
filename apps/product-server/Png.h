// Writes pictures as PNG files. The image data goes into uncompressed deflate blocks: the
// files are a little larger than compressed ones, but any PNG reader accepts them and the
// server needs no compression library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "apps/product-server/Picture.h"

namespace ProductServer {

// The PNG file bytes of an 8-bit RGB picture.
std::string EncodePng(const Picture& picture);

// CRC-32 as PNG chunks use it (ISO 3309, reflected, initial and final value 0xffffffff).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

// Adler-32 as the zlib stream inside a PNG uses it.
std::uint32_t Adler32(std::string_view bytes);

}  // namespace ProductServer
