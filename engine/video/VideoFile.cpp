/*
 * Reads and writes the video container described in the header. A reader first calls
 * ParseVideoHeader, passes the result to IndexVideoFrames to find each payload, then hands single
 * payloads to DecodeVideoFrame in any order, as no frame depends on another. EncodeVideo writes
 * the same layout in one pass. The functions share no state; failures come back as an empty result
 * or false, with the reason in the optional error string.
 */
#include "engine/video/VideoFile.h"

#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// The array also holds a terminating zero, so comparing and writing name the length 8 explicitly.
constexpr char kMagic[] = "SHVIDEO1";
constexpr size_t kPixelBytes = 4;

// The caller must have checked that four bytes exist at `at`. Each byte is widened to unsigned
// before shifting, so a top byte of 128 or more does not overflow a signed int.
uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void Append32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void Append16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// Returns false so that a check can report and leave in one statement; a null error discards the
// reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

size_t FrameBytes(const VideoHeader& header) {
    return size_t(header.width) * size_t(header.height) * kPixelBytes;
}

// Keeps filled at or below pixels, so pixels - filled cannot wrap around.
bool DecodeRunLength(std::span<const uint8_t> payload, uint8_t* out, size_t pixels,
                     std::string* error) {
    size_t filled = 0;
    for (size_t at = 0; at < payload.size(); at += 1 + kPixelBytes) {
        // A payload of 7 bytes has one whole run of 5 and then 2 bytes left, which is rejected
        // here before the pixel is read.
        if (payload.size() - at < 1 + kPixelBytes) return Fail(error, "cut-off run");
        const size_t count = payload[at];
        // Checked before writing, so out is never overrun. In a frame of 4 pixels, a run of 3
        // leaves room for 1, and a following run of 2 fails.
        if (count == 0 || count > pixels - filled) return Fail(error, "run outside the frame");
        for (size_t i = 0; i < count; ++i, ++filled)
            std::memcpy(out + filled * kPixelBytes, &payload[at + 1], kPixelBytes);
    }
    if (filled != pixels) return Fail(error, "runs do not fill the frame");
    return true;
}

// Runs of equal pixels, at most 255 long.
void EncodeRunLength(const Image& frame, std::string& out) {
    const size_t pixels = frame.pixels.size() / kPixelBytes;
    const uint8_t* data = frame.pixels.data();
    size_t at = 0;
    while (at < pixels) {
        size_t run = 1;
        // The count has to fit one byte: 300 equal pixels become a run of 255 and a run of 45.
        while (at + run < pixels && run < 255 &&
               std::memcmp(data + at * kPixelBytes, data + (at + run) * kPixelBytes, kPixelBytes) ==
                   0)
            ++run;
        out += static_cast<char>(run);
        out.append(reinterpret_cast<const char*>(data + at * kPixelBytes), kPixelBytes);
        at += run;
    }
}

}  // namespace

uint32_t VideoHeader::FrameAt(double seconds) const {
    // Written as a negation so that NaN gives frame 0, as negative times do.
    if (frameCount == 0 || !(seconds > 0)) return 0;
    // At 30 frames per second, 0.05 seconds gives 1.5 and so frame 1. The limit is tested while
    // the index is still a double, because converting one too large for uint32_t is undefined.
    const double index = std::floor(seconds * FramesPerSecond());
    return index >= frameCount ? frameCount - 1 : static_cast<uint32_t>(index);
}

std::optional<VideoHeader> ParseVideoHeader(std::span<const uint8_t> bytes, std::string* error) {
    // The length is tested first; it also covers the fixed offsets read below.
    if (bytes.size() < kVideoHeaderSize || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        Fail(error, "not a video of ours (no SHVIDEO1 header)");
        return std::nullopt;
    }
    VideoHeader header;
    header.width = Read16(bytes, 8);
    header.height = Read16(bytes, 10);
    header.rateNumerator = Read32(bytes, 12);
    header.rateDenominator = Read32(bytes, 16);
    header.frameCount = Read32(bytes, 20);
    const uint8_t encoding = bytes[24];
    header.encoding = static_cast<VideoEncoding>(encoding);
    if (header.width < 1 || header.width > kMaxVideoSide || header.height < 1 ||
        header.height > kMaxVideoSide) {
        Fail(error, "frame size out of range");
        return std::nullopt;
    }
    if (header.rateNumerator == 0 || header.rateDenominator == 0) {
        Fail(error, "frame rate of zero");
        return std::nullopt;
    }
    // Tests the raw byte, so an unknown value never leaves this function as a VideoEncoding.
    if (encoding > static_cast<uint8_t>(VideoEncoding::RunLength)) {
        Fail(error, "unknown frame encoding " + std::to_string(encoding));
        return std::nullopt;
    }
    return header;
}

std::optional<std::vector<std::span<const uint8_t>>> IndexVideoFrames(std::span<const uint8_t> file,
                                                                      const VideoHeader& header,
                                                                      std::string* error) {
    // Grows only as frames are found, so a huge frameCount in a short file reserves no memory.
    std::vector<std::span<const uint8_t>> frames;
    size_t at = kVideoHeaderSize;
    for (uint32_t i = 0; i < header.frameCount; ++i) {
        // Subtracting after the first test avoids both wrap-around and an overflowing sum. That
        // first test matters for a file shorter than the header; afterwards at never passes the
        // end.
        if (file.size() < at || file.size() - at < 4) {
            Fail(error, "the file ends before frame " + std::to_string(i));
            return std::nullopt;
        }
        const size_t size = Read32(file, at);
        at += 4;
        if (file.size() - at < size) {
            Fail(error, "frame " + std::to_string(i) + " is cut off");
            return std::nullopt;
        }
        // The spans point into file and copy nothing, so its bytes must outlive the returned list.
        frames.push_back(file.subspan(at, size));
        at += size;
    }
    return frames;
}

bool DecodeVideoFrame(std::span<const uint8_t> payload, const VideoHeader& header, Image& frame,
                      std::string* error) {
    const size_t bytes = FrameBytes(header);
    frame.width = header.width;
    frame.height = header.height;
    // A frame reused at the same size keeps its memory, so decoding in sequence need not allocate
    // each time.
    frame.pixels.resize(bytes);
    if (header.encoding == VideoEncoding::RunLength)
        return DecodeRunLength(payload, frame.pixels.data(), bytes / kPixelBytes, error);
    if (payload.size() != bytes) return Fail(error, "raw frame of the wrong size");
    std::memcpy(frame.pixels.data(), payload.data(), bytes);
    return true;
}

std::string EncodeVideo(VideoHeader header, const std::vector<Image>& frames) {
    header.frameCount = static_cast<uint32_t>(frames.size());
    std::string out(kMagic, 8);
    // Values are written as given, without the range checks of ParseVideoHeader; sizes must
    // already be within its limits.
    Append16(out, static_cast<uint16_t>(header.width));
    Append16(out, static_cast<uint16_t>(header.height));
    Append32(out, header.rateNumerator);
    Append32(out, header.rateDenominator);
    Append32(out, header.frameCount);
    out += static_cast<char>(header.encoding);
    // The fields so far take 25 bytes; these 7 bring the header to kVideoHeaderSize, where
    // IndexVideoFrames starts.
    out.append(7, '\0');
    std::string payload;
    for (const Image& frame : frames) {
        payload.clear();
        if (header.encoding == VideoEncoding::RunLength)
            EncodeRunLength(frame, payload);
        else
            payload.assign(frame.pixels.begin(), frame.pixels.end());
        // The size precedes the payload, so each frame is encoded into its own buffer first.
        Append32(out, static_cast<uint32_t>(payload.size()));
        out += payload;
    }
    return out;
}

}  // namespace Engine
