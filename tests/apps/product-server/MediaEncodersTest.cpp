// The PNG and AVI writers, read back by small independent readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "apps/product-server/DemoMedia.h"
#include "apps/product-server/Png.h"

namespace ProductServer {
namespace {

// Each byte goes through uint8_t first, because a signed char such as 0x89 would otherwise widen
// to 0xFFFFFF89 and spoil the higher bytes. The bytes 00 00 00 C8 give 200. The caller must make
// sure that four bytes exist from `at`.
std::uint32_t BigEndian(const std::string& bytes, size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
}

TEST(Checksums, MatchPublishedCheckValues) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    // The second argument is the checksum so far, so a chunk's CRC can be built from its type and
    // data without joining them.
    EXPECT_EQ(Crc32("56789", Crc32("1234")), 0xCBF43926u);  // running over pieces
    EXPECT_EQ(Adler32("Wikipedia"), 0x11E60398u);
    // Adler-32 starts its low sum at 1, so empty input gives 1, where CRC-32 gives 0.
    EXPECT_EQ(Adler32(""), 1u);
}

// Splits a PNG into its chunks, checking each chunk's CRC on the way.
std::multimap<std::string, std::string> PngChunks(const std::string& png) {
    std::multimap<std::string, std::string> chunks;
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Chunks start after the 8-byte signature. The smallest takes 12 bytes: length, type and CRC,
    // four each.
    for (size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        // The CRC covers the type and the data but not the length field, so both are cut out
        // together.
        const std::string typed = png.substr(at + 4, 4 + length);
        EXPECT_EQ(BigEndian(png, at + 8 + length), Crc32(typed)) << typed.substr(0, 4);
        chunks.emplace(typed.substr(0, 4), typed.substr(4));
        // An IHDR chunk with its 13 data bytes at offset 8 puts the next chunk at 8 + 12 + 13 =
        // 33.
        at += 12 + length;
    }
    return chunks;
}

// Inflates a zlib stream made only of stored blocks, as the writer makes them.
std::string InflateStored(const std::string& stream) {
    EXPECT_EQ(stream.substr(0, 2), std::string("\x78\x01"));
    std::string out;
    size_t at = 2;
    bool last = false;
    // A stored block opens with five bytes: one for the flags, then a 16-bit length and its
    // complement. As stored data ends on a whole byte, the next block's flags can be read from a
    // fresh byte.
    while (!last && at + 5 <= stream.size()) {
        // Bit 0 marks the final block, and the two bits above it give the block type, where 0
        // means stored.
        last = stream[at] & 1;
        EXPECT_EQ((stream[at] >> 1) & 3, 0) << "not a stored block";
        // Deflate writes these lengths low byte first, unlike the big-endian numbers of the PNG
        // chunks and the closing Adler-32.
        const unsigned length = std::uint8_t(stream[at + 1]) | (std::uint8_t(stream[at + 2]) << 8);
        const unsigned inverse = std::uint8_t(stream[at + 3]) | (std::uint8_t(stream[at + 4]) << 8);
        EXPECT_EQ(length ^ 0xffffu, inverse);
        out += stream.substr(at + 5, length);
        at += 5 + length;
    }
    EXPECT_TRUE(last);
    // The checksum directly follows the final block and is taken over the unpacked bytes, not the
    // stream.
    EXPECT_EQ(BigEndian(stream, at), Adler32(out));
    return out;
}

// Red holds the column, green the row and blue a mix of both, so swapped axes or channels, or a
// shifted row, change the values. Up to 256 pixels a side no coordinate wraps around.
Picture Pattern(int width, int height) {
    Picture picture(width, height, {10, 20, 30});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Set(x, y, {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y)});
        }
    }
    return picture;
}

TEST(PngWriter, PixelsSurviveARoundTripAcrossSeveralDeflateBlocks) {
    // 200 x 200 RGB is more than one stored block holds.
    const Picture picture = Pattern(200, 200);
    const auto chunks = PngChunks(EncodePng(picture));
    ASSERT_EQ(chunks.count("IHDR"), 1u);
    ASSERT_EQ(chunks.count("IDAT"), 1u);
    ASSERT_EQ(chunks.count("IEND"), 1u);
    const std::string header = chunks.find("IHDR")->second;
    EXPECT_EQ(BigEndian(header, 0), 200u);
    EXPECT_EQ(BigEndian(header, 4), 200u);
    // These are 8 bits per channel, colour type 2 (RGB), and zeros for compression, filter and
    // interlace. The explicit 5 is needed because the literal would otherwise end at its first
    // zero byte.
    EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
    const std::string raw = InflateStored(chunks.find("IDAT")->second);
    ASSERT_EQ(raw.size(), 200u * (1 + 200 * 3));
    for (int y : {0, 99, 199}) {
        // A row is one filter byte and 600 colour bytes. A stored block holds at most 65,535
        // bytes, which ends within row 109, so row 199, starting at 119,599, checks data from a
        // later block.
        const size_t row = static_cast<size_t>(y) * (1 + 200 * 3);
        EXPECT_EQ(raw[row], 0) << "filter byte";
        for (int x : {0, 1, 150, 199}) {
            const Rgb expected = picture.At(x, y);
            EXPECT_EQ(std::uint8_t(raw[row + 1 + x * 3]), expected.r);
            EXPECT_EQ(std::uint8_t(raw[row + 2 + x * 3]), expected.g);
            EXPECT_EQ(std::uint8_t(raw[row + 3 + x * 3]), expected.b);
        }
    }
}

TEST(DemoMedia, CreativesDifferPerProjectAndVariant) {
    const std::string blue = DemoIconPng({40, 110, 220});
    EXPECT_NE(blue, DemoIconPng({210, 60, 50}));
    EXPECT_NE(DemoInterstitialPng({40, 110, 220}, 1), DemoInterstitialPng({40, 110, 220}, 2));
    EXPECT_NE(DemoVideo({40, 110, 220}, 0), DemoVideo({40, 110, 220}, 1));
    const auto chunks = PngChunks(DemoInterstitialPng({40, 110, 220}, 1));
    EXPECT_EQ(BigEndian(chunks.find("IHDR")->second, 0), 320u);
    EXPECT_EQ(BigEndian(chunks.find("IHDR")->second, 4), 180u);
}

}  // namespace
}  // namespace ProductServer
