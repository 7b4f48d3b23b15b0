/*
 * Builds a whole PNG file in memory. EncodePng flattens the picture into filtered rows, wraps them
 * in a zlib stream of stored blocks and frames the header, that stream and the end marker as
 * chunks. Two checksums are involved: Adler32 covers the raw rows inside the stream, Crc32 covers
 * the type and data of each chunk.
 */
#include "apps/product-server/Png.h"

#include <algorithm>
#include <array>

namespace ProductServer {
namespace {

// A stored deflate block holds at most this many bytes.
constexpr size_t kStoredBlockBytes = 65535;

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, hence the joined
// copy.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed.append(data);
    out.append(typed);
    AppendBigEndian(out, Crc32(typed));
}

// Each row starts with filter type 0 (none).
std::string RawScanlines(const Picture& picture) {
    std::string raw;
    raw.reserve(static_cast<size_t>(picture.Height()) * (1 + 3 * picture.Width()));
    for (int y = 0; y < picture.Height(); ++y) {
        raw.push_back('\0');
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.At(x, y);
            raw.push_back(static_cast<char>(pixel.r));
            raw.push_back(static_cast<char>(pixel.g));
            raw.push_back(static_cast<char>(pixel.b));
        }
    }
    return raw;
}

std::string StoredZlibStream(std::string_view raw) {
    std::string out = {'\x78', '\x01'};
    size_t offset = 0;
    // Runs at least once, so empty input still yields the one final block a deflate stream needs.
    // 70000 bytes become a block of 65535 and a last one of 4465.
    do {
        const size_t length = std::min(kStoredBlockBytes, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? '\x01' : '\x00');
        out.push_back(static_cast<char>(length & 0xff));
        out.push_back(static_cast<char>(length >> 8));
        // The length is repeated with its bits inverted, low byte first, as the stored block
        // format requires.
        out.push_back(static_cast<char>(~length & 0xff));
        out.push_back(static_cast<char>((~length >> 8) & 0xff));
        out.append(raw.substr(offset, length));
        offset += length;
    } while (offset < raw.size());
    AppendBigEndian(out, Adler32(raw));
    return out;
}

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
    static const auto table = MakeCrcTable();
    // Undoes the closing inversion of an earlier call, so passing that result as crc continues the
    // checksum over further bytes; the default 0 starts a new one.
    crc = ~crc;
    for (char byte : bytes)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(std::string_view bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (char byte : bytes) {
        a = (a + static_cast<std::uint8_t>(byte)) % kModulus;
        b = (b + a) % kModulus;
    }
    // Both sums stay below 65521 and so fit 16 bits each: the single byte 'a' (97) gives a = b =
    // 98, or 0x00620062.
    return (b << 16) | a;
}

std::string EncodePng(const Picture& picture) {
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
    // Bit depth 8, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    header.append({'\x08', '\x02', '\x00', '\x00', '\x00'});
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", StoredZlibStream(RawScanlines(picture)));
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace ProductServer
