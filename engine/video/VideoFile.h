#pragma once
// Our video container: a small header, then the frames one after the other. Simple enough for
// any tool (the product server's media generator) to write, and decoded without a codec
// library.
//
// All integers are little-endian.
//
//   offset  size  field
//   0       8     magic "SHVIDEO1"
//   8       2     width in pixels, 1 to 4096
//   10      2     height in pixels, 1 to 4096
//   12      4     frame rate numerator, above 0
//   16      4     frame rate denominator, above 0 (frames per second = numerator / denominator)
//   20      4     frame count, 0 or more
//   24      1     encoding of every frame: 0 raw, 1 run-length
//   25      7     reserved, written as zeros, ignored when read
//   32            frames: for each, a 4-byte payload size, then the payload
//
// Raw payload: width * height pixels of 4 bytes (red, green, blue, alpha), rows from the top.
// Run-length payload: runs of a 1-byte count (1 to 255) followed by one 4-byte pixel, repeated
// `count` times; the runs of a frame cover exactly width * height pixels.
//
// The video lasts frameCount * denominator / numerator seconds; frame i is shown from
// i * denominator / numerator seconds on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/Image.h"

namespace Engine {

enum class VideoEncoding : uint8_t { Raw = 0, RunLength = 1 };

struct VideoHeader {
    int width = 0;
    int height = 0;
    uint32_t rateNumerator = 30;
    uint32_t rateDenominator = 1;
    uint32_t frameCount = 0;
    VideoEncoding encoding = VideoEncoding::RunLength;

    double FramesPerSecond() const { return double(rateNumerator) / rateDenominator; }
    double LengthSeconds() const { return frameCount / FramesPerSecond(); }
    // The frame shown at `seconds` (clamped into the video).
    uint32_t FrameAt(double seconds) const;
};

inline constexpr size_t kVideoHeaderSize = 32;
inline constexpr int kMaxVideoSide = 4096;
// Videos come from the build or from downloads, which stop at 64 MB; the whole file is held in
// memory while it plays.
inline constexpr size_t kMaxVideoFileBytes = 64 * 1024 * 1024;

// Reads and checks the header at the start of `bytes`; nothing (with the reason) when the
// bytes are not one of our videos or the header's values are out of range.
std::optional<VideoHeader> ParseVideoHeader(std::span<const uint8_t> bytes, std::string* error);

// Where each frame's payload lies in a whole file, after checking that every frame is there.
// Nothing (with the reason) when the file is shorter than its frames.
std::optional<std::vector<std::span<const uint8_t>>> IndexVideoFrames(std::span<const uint8_t> file,
                                                                      const VideoHeader& header,
                                                                      std::string* error);

// Decodes one payload into `frame` (resized to the header's size); false, with `frame` partly
// written and the reason in `error`, when the payload does not fit the header.
bool DecodeVideoFrame(std::span<const uint8_t> payload, const VideoHeader& header, Image& frame,
                      std::string* error);

// A whole file holding `frames` (each of the header's size; the frame count is taken from
// the list) in the header's encoding. Used by tools and tests that make videos.
std::string EncodeVideo(VideoHeader header, const std::vector<Image>& frames);

}  // namespace Engine
