/*
 * Builds small videos in memory whose frames can be told apart by their first byte, so a test can
 * read off which frame it was given.
 */
#pragma once
// Small videos for tests: frame i is a solid colour whose red channel is 10 * i.
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/video/VideoFile.h"

namespace EngineTest {

inline Engine::Image SolidFrame(int width, int height, uint8_t red) {
    Engine::Image frame;
    frame.width = width;
    frame.height = height;
    // Widened to size_t first, so the product is not computed in int.
    frame.pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < frame.pixels.size(); i += 4) {
        frame.pixels[i] = red;
        frame.pixels[i + 1] = static_cast<uint8_t>(i / 4);  // varies, so runs stay short
        frame.pixels[i + 2] = 7;
        frame.pixels[i + 3] = 255;
    }
    return frame;
}

inline std::string MakeVideo(uint32_t frames, uint32_t fps,
                             Engine::VideoEncoding encoding = Engine::VideoEncoding::RunLength,
                             int width = 4, int height = 3) {
    Engine::VideoHeader header;
    header.width = width;
    header.height = height;
    header.rateNumerator = fps;
    header.rateDenominator = 1;
    header.encoding = encoding;
    std::vector<Engine::Image> images;
    // Red wraps in its byte from frame 26 on (260 becomes 4), so longer videos repeat values. The
    // frame count is left to EncodeVideo().
    for (uint32_t i = 0; i < frames; ++i)
        images.push_back(SolidFrame(width, height, static_cast<uint8_t>(10 * i)));
    return Engine::EncodeVideo(header, images);
}

}  // namespace EngineTest
