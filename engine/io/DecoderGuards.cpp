#include "engine/io/DecoderGuards.h"

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {

constexpr int kNoMarker = -1;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kHuffmanTable = 0xC4;

// Reads past the end give 0, as they do in stb_image.
uint8_t ByteAt(std::span<const uint8_t> bytes, size_t at) {
    return at < bytes.size() ? bytes[at] : 0;
}

// Markers without a length: start and end of image, restarts, and the TEM marker.
bool IsStandalone(int marker) {
    return marker == 0xD8 || marker == kEndOfImage || marker == 0x01 ||
           (marker >= 0xD0 && marker <= 0xD7);
}

// Like stb_image's marker reader: a byte other than 0xFF is no marker (and is skipped, as stb
// skips padding between segments); fill bytes 0xFF before a marker are skipped.
int NextMarker(std::span<const uint8_t> bytes, size_t& at) {
    if (bytes[at++] != 0xFF) return kNoMarker;
    while (at < bytes.size() && bytes[at] == 0xFF)
        ++at;
    return at < bytes.size() ? bytes[at++] : kNoMarker;
}

// Reads the tables of a DHT segment the way stb_image does: table after table while the
// segment's length lasts, each a class byte, 16 counts and that many symbols, with no check
// that the counts fit. True when every table holds at most 256 symbols.
bool HuffmanTablesFit(std::span<const uint8_t> bytes, size_t at, long left, bool& lengthMatches) {
    while (left > 0) {
        size_t symbols = 0;
        for (size_t i = 1; i <= 16; ++i)
            symbols += ByteAt(bytes, at + i);
        if (symbols > 256) return false;
        at += 17 + symbols;
        left -= static_cast<long>(17 + symbols);
    }
    lengthMatches = left == 0;
    return true;
}

// Past the entropy-coded data after a scan header, read as stb reads it: 0xFF, any fill bytes
// 0xFF, then 0x00 (a stuffed data byte) or a restart marker is still data; anything else
// starts the next marker. Returns where that marker's first 0xFF is.
size_t SkipScanData(std::span<const uint8_t> bytes, size_t at) {
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF) {
            ++at;
            continue;
        }
        size_t next = at + 1;
        while (next < bytes.size() && bytes[next] == 0xFF)
            ++next;
        if (next >= bytes.size()) return bytes.size();
        const uint8_t code = bytes[next];
        if (code != 0x00 && !(code >= 0xD0 && code <= 0xD7)) return next - 1;
        at = next + 1;
    }
    return bytes.size();
}

constexpr size_t kPngSignatureSize = 8;
constexpr size_t kChunkFrame = 12;  // length, type and CRC around a chunk's data

bool IsPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= kPngSignatureSize &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
           (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

bool HasType(std::span<const uint8_t> bytes, size_t at, const char (&type)[5]) {
    return std::equal(type, type + 4, bytes.begin() + at + 4);
}

struct PngChunks {
    bool fit = true;                // every chunk up to IEND lies inside the file
    std::vector<size_t> emptyData;  // start offsets of empty IDAT chunks
};

// Walks the chunks as stb does: length, type, data and CRC, one after the other, up to IEND.
// A file that ends inside a chunk header is left to the decoder (it reads zeros and fails).
PngChunks WalkPngChunks(std::span<const uint8_t> bytes) {
    PngChunks chunks;
    size_t at = kPngSignatureSize;
    while (bytes.size() - at >= 8) {
        const uint32_t length = BigEndian32(bytes, at);
        if (HasType(bytes, at, "IEND")) break;  // the decoder stops before its CRC
        if (bytes.size() - at < kChunkFrame || length > bytes.size() - at - kChunkFrame) {
            chunks.fit = false;
            break;
        }
        if (HasType(bytes, at, "IDAT") && length == 0) chunks.emptyData.push_back(at);
        at += kChunkFrame + length;
    }
    return chunks;
}

}  // namespace

bool PngChunksFit(std::span<const uint8_t> bytes) {
    return !IsPng(bytes) || WalkPngChunks(bytes).fit;
}

std::optional<std::vector<uint8_t>> PngWithoutEmptyDataChunks(std::span<const uint8_t> bytes) {
    if (!IsPng(bytes)) return std::nullopt;
    const std::vector<size_t> empty = WalkPngChunks(bytes).emptyData;
    if (empty.empty()) return std::nullopt;
    std::vector<uint8_t> kept;
    kept.reserve(bytes.size());
    size_t from = 0;
    for (size_t chunk : empty) {
        kept.insert(kept.end(), bytes.begin() + from, bytes.begin() + chunk);
        from = chunk + kChunkFrame;
    }
    kept.insert(kept.end(), bytes.begin() + from, bytes.end());
    return kept;
}

bool JpegHuffmanTablesFit(std::span<const uint8_t> bytes) {
    size_t at = 2;  // past the start-of-image marker
    while (at < bytes.size()) {
        const int marker = NextMarker(bytes, at);
        if (marker == kEndOfImage) return true;
        if (marker == kNoMarker || IsStandalone(marker)) continue;
        const size_t length = (size_t{ByteAt(bytes, at)} << 8) | ByteAt(bytes, at + 1);
        if (marker == kHuffmanTable) {
            bool lengthMatches = false;
            if (!HuffmanTablesFit(bytes, at + 2, static_cast<long>(length) - 2, lengthMatches))
                return false;
            if (!lengthMatches) return true;  // the decoder stops at this segment
        }
        at += length < 2 ? 2 : length;
        if (marker == kStartOfScan) at = SkipScanData(bytes, at);
    }
    return true;
}

}  // namespace Engine
