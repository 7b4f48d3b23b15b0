#pragma once
// Checks and repairs made to image files before stb_image sees them, for inputs that the
// stb_image Debian ships (2.27) mishandles. Each closes one known fault without patching the
// library; everything else is left to the decoder, which refuses damaged files itself.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// False when a Huffman table (DHT segment) of a JPEG file, read as stb_image reads it,
// declares more than 256 symbols: stb trusts the counts and would write past its tables
// (fixed upstream in 2.28 with the same check).
bool JpegHuffmanTablesFit(std::span<const uint8_t> bytes);

// False when a chunk of a PNG file declares more data than the file holds. stb_image sets
// aside memory for a data chunk's declared length before it reads the chunk, so a forged
// length of a few bytes' file would take gigabytes. True for files that are not PNG.
bool PngChunksFit(std::span<const uint8_t> bytes);

// A copy of a PNG file without its empty IDAT chunks, or nothing when it has none (or is not
// a PNG file). stb copies
// an empty first IDAT chunk into a buffer it has not allocated yet (memcpy to null, undefined
// even for zero bytes); the chunks carry no data, so dropping them changes no pixel. The CRCs
// of the remaining chunks are untouched; stb does not check them.
std::optional<std::vector<uint8_t>> PngWithoutEmptyDataChunks(std::span<const uint8_t> bytes);

}  // namespace Engine
