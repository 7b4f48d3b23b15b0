// Arbitrary bytes as a video file: the header, the frame index and every frame decode without
// a crash, and a decoded frame always has the header's size.
#include <cstdint>
#include <cstdlib>

#include "engine/video/VideoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const auto header = Engine::ParseVideoHeader(file, nullptr);
    if (!header) return 0;
    const auto frames = Engine::IndexVideoFrames(file, *header, nullptr);
    if (!frames) return 0;
    Engine::Image frame;
    for (const auto& payload : *frames) {
        if (!Engine::DecodeVideoFrame(payload, *header, frame, nullptr)) continue;
        if (frame.pixels.size() != size_t(header->width) * header->height * 4) std::abort();
    }
    return 0;
}
