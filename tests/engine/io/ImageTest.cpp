/*
 * Checks decoding of PNG and JPEG bytes into RGBA pixels, then the file loaders and the texture
 * built on top. Small valid pictures are encoded in memory by stb_image_write and passed on as
 * byte spans. The damage tests patch such a picture at a known offset and expect a refusal, often
 * with an exact reason. Several of them aim at checks that must run before the decoder sees the
 * data, so their offsets depend on the PNG and JPEG layouts.
 */
#include "engine/io/Image.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

// A 3 x 2 picture with distinct colours and alphas.
const uint8_t kPixels[] = {
    255, 0,  0,  255, 0,   255, 0,  128, 0,   0,   255, 0,
    10,  20, 30, 255, 200, 100, 50, 255, 255, 255, 255, 255,
};

// Callback for stb_image_write, which may deliver one picture in several pieces; context is the
// string that collects them.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

// With 3 channels the same array is read as tightly packed RGB: rows are 9 bytes long and only the
// first 18 of the 24 bytes are used.
std::string Png(int channels = 4) {
    std::string out;
    stbi_write_png_to_func(Append, &out, 3, 2, channels, kPixels, 3 * channels);
    return out;
}

std::string Jpeg() {
    // A flat grey 16 x 16 block: JPEG keeps it (almost) exactly.
    std::vector<uint8_t> grey(16 * 16 * 3, 128);
    std::string out;
    stbi_write_jpg_to_func(Append, &out, 16, 16, 3, grey.data(), 95);
    return out;
}

// The span does not own the bytes, so the string must outlive it. A temporary passed straight into
// a DecodeImage call lasts until that statement ends.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Image, DecodesPngIntoRgba) {
    const std::string png = Png();
    const auto image = Engine::DecodeImage(Bytes(png));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, std::vector<uint8_t>(std::begin(kPixels), std::end(kPixels)));
}

TEST(Image, DecodesJpegAndAddsOpaqueAlpha) {
    const std::string jpeg = Jpeg();
    const auto image = Engine::DecodeImage(Bytes(jpeg));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 16);
    ASSERT_EQ(image->pixels.size(), 16u * 16u * 4u);
    // JPEG is lossy, so the grey may be off by a step or two; the added alpha must be exactly 255.
    EXPECT_NEAR(image->pixels[0], 128, 2);
    EXPECT_EQ(image->pixels[3], 255);
}

TEST(Image, RefusesOtherFormatsDamageAndHugeHeaders) {
    // The signature and header chunk take 33 bytes, so 40 bytes end inside the length and type of
    // the data chunk.
    std::string truncated = Png().substr(0, 40);
    std::string huge = Png();
    // Width field of the PNG header (bytes 16..19, big-endian) set to 100000.
    huge[16] = 0;
    // The four bytes 00 01 86 A0 add up to 65536 + 34304 + 160 = 100000.
    huge[17] = 0x01;
    huge[18] = static_cast<char>(0x86);
    huge[19] = static_cast<char>(0xA0);
    std::string bmp = "BM" + std::string(60, '\0');
    // An empty reason is found in any message, so those rows only require that some error text is
    // given.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a PNG or JPEG"},
        {bmp, "not a PNG or JPEG"},
        {truncated, ""},
        {huge, "larger than allowed"},
        {"\xFF\xD8\xFF" + std::string(20, '\0'), ""},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Engine::DecodeImage(Bytes(bytes), &error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// A Huffman table claiming 16 * 255 symbols would overrun the decoder's tables.
TEST(Image, RefusesJpegHuffmanTablesWithTooManySymbols) {
    std::string jpeg = Jpeg();
    const size_t table = jpeg.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    // The counts start 5 bytes after the marker: 2 for the marker itself, 2 for the segment length
    // and 1 for the table's class and number. There is one count for each code length from 1 to
    // 16.
    for (size_t i = 0; i < 16; ++i)
        jpeg[table + 5 + i] = static_cast<char>(0xFF);
    std::string error;
    EXPECT_FALSE(Engine::DecodeImage(Bytes(jpeg), &error).has_value());
    EXPECT_EQ(error, "damaged JPEG Huffman table");
}

// A data chunk declaring 2 GB in a tiny file: refused before the decoder sets memory aside.
TEST(Image, RefusesPngChunksLongerThanTheFile) {
    std::string png = Png();
    // A chunk's length field is the 4 bytes before its type, so the search result is moved back to
    // it.
    const size_t data = png.find("IDAT") - 4;
    png.replace(data, 4, "\x7F\xFF\xFF\xFF");
    std::string error;
    EXPECT_FALSE(Engine::DecodeImage(Bytes(png), &error).has_value());
    EXPECT_EQ(error, "PNG chunk longer than the file");
    // Chunks after the end chunk are never read, so they may be anything.
    EXPECT_TRUE(Engine::DecodeImage(Bytes(Png() + "\x7F\xFF\xFF\xFFjunk")).has_value());
    // An empty data chunk cut off before its CRC.
    const std::string cutEmptyChunk("\x89PNG\r\n\x1a\n\0\0\0\0IDAT\xff\xff", 18);
    // The 18 bytes are 8 of signature, 4 of length, 4 of type and 2 of the 4 CRC bytes. Even with
    // a length of zero the chunk runs past the end of the file.
    EXPECT_FALSE(Engine::DecodeImage(Bytes(cutEmptyChunk), &error).has_value());
    EXPECT_EQ(error, "PNG chunk longer than the file");
    // Only the CRC of the end chunk is missing here. All pixels are present by then, so the
    // picture is still accepted.
    const std::string withoutFinalCrc = Png().substr(0, Png().size() - 4);
    EXPECT_TRUE(Engine::DecodeImage(Bytes(withoutFinalCrc)).has_value());
}

// An empty IDAT chunk is legal (and was once undefined behaviour inside the decoder).
TEST(Image, DecodesPngWithEmptyDataChunks) {
    std::string png = Png();
    const size_t data = png.find("IDAT") - 4;
    // Length zero, type and CRC, with no data between them. The count of 12 is needed because the
    // text starts with NUL bytes.
    const std::string emptyChunk("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);
    png.insert(data, emptyChunk);
    // Inserting at the same offset pushes the first empty chunk back, so two of them now stand
    // before the real data.
    png.insert(data, emptyChunk);
    const auto image = Engine::DecodeImage(Bytes(png));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixels, std::vector<uint8_t>(std::begin(kPixels), std::end(kPixels)));
}

// Fill bytes before a stuffed zero are scan data; a table after them must still be checked.
TEST(Image, FindsHuffmanTablesAfterFillBytesInScanData) {
    std::string jpeg = Jpeg();
    const std::string badTable = "\xFF\xC4\x00\x13\x00" + std::string(16, '\xFF');
    // The last two bytes are the end-of-image marker, so the insertion lands at the end of the
    // scan data. The explicit 3 keeps the stuffed zero in the string.
    jpeg.insert(jpeg.size() - 2, std::string("\xFF\xFF\x00", 3) + badTable);
    std::string error;
    EXPECT_FALSE(Engine::DecodeImage(Bytes(jpeg), &error).has_value());
    EXPECT_EQ(error, "damaged JPEG Huffman table");
}

TEST(Image, LoadsFilesAndLogsFailures) {
    TestSupport::TempFolder folder;
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "icon.png", Png(3)));
    auto image = Engine::LoadImageFile(folder / "icon.png");
    ASSERT_TRUE(image.has_value());
    // Index 7 is the alpha of the second pixel. The source array holds 128 at that index, so 255
    // cannot be a plain copy.
    EXPECT_EQ(image->pixels[7], 255) << "alpha added to an RGB file";
    image->Release();
    EXPECT_TRUE(image->Empty());
    // Release must give the memory back; clearing the vector would leave its capacity in place.
    EXPECT_EQ(image->pixels.capacity(), 0u);

    Engine::LogCapture log;
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "bad.png", "not an image"));
    EXPECT_FALSE(Engine::LoadImageFile(folder / "bad.png").has_value());
    EXPECT_FALSE(Engine::LoadImageFile(folder / "missing.png").has_value());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Image: cannot decode"), 1);
    // Files::ReadAll says nothing about a missing file, so the image loader reports it itself.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Image: cannot read"), 1);
}

TEST(Texture, LoadsFilesAndCountsChanges) {
    TestSupport::TempFolder folder;
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "icon.png", Png()));
    auto texture = Engine::LoadTexture(folder / "icon.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Revision(), 0u);

    Engine::Image other;
    other.width = other.height = 1;
    other.pixels = {1, 2, 3, 4};
    // The image is exchanged in place: the texture becomes 1 x 1 and the caller's object receives
    // the 3 x 2 pixels.
    texture->SwapImage(other);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(other.width, 3) << "the old pixels come back for reuse";
    texture->Release();
    EXPECT_TRUE(texture->GetImage().Empty());
    // The swap and the release each count as one change, starting from 0 after loading.
    EXPECT_EQ(texture->Revision(), 2u);

    Engine::LogCapture log;
    EXPECT_EQ(Engine::LoadTexture(folder / "missing.png"), nullptr);
}

}  // namespace
