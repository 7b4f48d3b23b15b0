/*
 * Builds an uncompressed AVI video in memory from a sequence of pictures. A chunk states its size
 * before its data, so the inner parts are finished first as strings and then wrapped outward, up
 * to the RIFF chunk. Frame data and index grow together in one loop, which keeps their entries in
 * step. The headers describe the first frame only, so the frames must all share its width and
 * height.
 */
#include "apps/product-server/Avi.h"

#include <cstdint>
#include <string_view>

namespace ProductServer {
namespace {

constexpr std::uint32_t kHasIndex = 0x10;  // AVIF_HASINDEX
constexpr std::uint32_t kKeyFrame = 0x10;  // AVIIF_KEYFRAME

void Le32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift));
}

// Low byte first, whatever the host's byte order: 0x1234 is written as 34 12.
void Le16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

// A RIFF chunk: four-character code, little-endian size, data, padding to an even size.
std::string Chunk(std::string_view fourcc, std::string_view data) {
    std::string out(fourcc);
    // The size leaves out the eight header bytes and the padding byte: three bytes of data give a
    // size of 3 but take 12 bytes in all.
    Le32(out, static_cast<std::uint32_t>(data.size()));
    out.append(data);
    if (data.size() % 2) out.push_back('\0');
    return out;
}

// The type code is part of the list's data, so the stored size is the content plus 4.
std::string List(std::string_view type, std::string_view content) {
    return Chunk("LIST", std::string(type) + std::string(content));
}

// Rows bottom-up, blue-green-red, each padded to a multiple of four bytes.
std::string FrameBytes(const Picture& frame) {
    // Rounds up to a multiple of four: a width of 5 needs 15 bytes, and (15 + 3) with the low two
    // bits cleared gives 16.
    const size_t rowBytes = (static_cast<size_t>(frame.Width()) * 3 + 3) & ~size_t{3};
    std::string bytes;
    bytes.reserve(rowBytes * frame.Height());
    for (int y = frame.Height() - 1; y >= 0; --y) {
        const size_t rowStart = bytes.size();
        for (int x = 0; x < frame.Width(); ++x) {
            const Rgb pixel = frame.At(x, y);
            bytes.append({static_cast<char>(pixel.b), static_cast<char>(pixel.g),
                          static_cast<char>(pixel.r)});
        }
        bytes.resize(rowStart + rowBytes, '\0');
    }
    return bytes;
}

std::string MainHeader(const Picture& first, size_t frameCount, size_t frameBytes, int fps) {
    std::string avih;
    // Whole microseconds only: 30 frames per second gives 33333. The stream header keeps the exact
    // rate as 30 / 1.
    Le32(avih, static_cast<std::uint32_t>(1000000 / fps));  // microseconds per frame
    Le32(avih, static_cast<std::uint32_t>(frameBytes * fps));
    Le32(avih, 0);
    Le32(avih, kHasIndex);
    Le32(avih, static_cast<std::uint32_t>(frameCount));
    Le32(avih, 0);  // initial frames
    Le32(avih, 1);  // streams
    Le32(avih, static_cast<std::uint32_t>(frameBytes));
    Le32(avih, static_cast<std::uint32_t>(first.Width()));
    Le32(avih, static_cast<std::uint32_t>(first.Height()));
    for (int i = 0; i < 4; ++i)
        Le32(avih, 0);
    return Chunk("avih", avih);
}

std::string StreamHeader(const Picture& first, size_t frameCount, size_t frameBytes, int fps) {
    std::string strh = "vidsDIB ";
    Le32(strh, 0);  // flags
    Le16(strh, 0);  // priority
    Le16(strh, 0);  // language
    Le32(strh, 0);  // initial frames
    Le32(strh, 1);  // scale: rate / scale = frames per second
    Le32(strh, static_cast<std::uint32_t>(fps));
    Le32(strh, 0);  // start
    Le32(strh, static_cast<std::uint32_t>(frameCount));
    Le32(strh, static_cast<std::uint32_t>(frameBytes));
    Le32(strh, 0xffffffffu);  // default quality
    Le32(strh, 0);            // sample size: frames vary in principle
    Le16(strh, 0);
    Le16(strh, 0);
    Le16(strh, static_cast<std::uint16_t>(first.Width()));
    Le16(strh, static_cast<std::uint16_t>(first.Height()));

    std::string strf;  // BITMAPINFOHEADER
    Le32(strf, 40);
    Le32(strf, static_cast<std::uint32_t>(first.Width()));
    Le32(strf, static_cast<std::uint32_t>(first.Height()));  // positive: bottom-up rows
    Le16(strf, 1);                                           // planes
    Le16(strf, 24);                                          // bits per pixel
    Le32(strf, 0);                                           // BI_RGB
    Le32(strf, static_cast<std::uint32_t>(frameBytes));
    for (int i = 0; i < 4; ++i)
        Le32(strf, 0);
    return List("strl", Chunk("strh", strh) + Chunk("strf", strf));
}

}  // namespace

std::string EncodeAvi(const std::vector<Picture>& frames, int framesPerSecond) {
    // Guards both the division by the rate and the use of the first frame below.
    if (frames.empty() || framesPerSecond <= 0) return {};
    std::string movi;
    std::string index;
    for (const auto& frame : frames) {
        const std::string bytes = FrameBytes(frame);
        // Index offsets count from the "movi" code, which sits 4 bytes before the chunks.
        index.append("00db");
        Le32(index, kKeyFrame);
        // Taken before the frame is appended, so it points at this frame's chunk header. With
        // 48-byte frames the first offset is 4 and the second is 4 + 8 + 48 = 60.
        Le32(index, static_cast<std::uint32_t>(movi.size() + 4));
        Le32(index, static_cast<std::uint32_t>(bytes.size()));
        movi.append(Chunk("00db", bytes));
    }
    const size_t frameBytes = FrameBytes(frames.front()).size();
    const std::string header =
        List("hdrl", MainHeader(frames.front(), frames.size(), frameBytes, framesPerSecond) +
                         StreamHeader(frames.front(), frames.size(), frameBytes, framesPerSecond));
    // The index follows the movi list, where the kHasIndex flag in the main header tells players
    // to expect it.
    return Chunk("RIFF", "AVI " + header + List("movi", movi) + Chunk("idx1", index));
}

}  // namespace ProductServer
