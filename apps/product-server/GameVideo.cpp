/*
 * Packs pictures into a byte string: a fixed header, then each frame as its payload size followed
 * by run-length data. Frames are encoded independently, so no run crosses from one frame into the
 * next.
 */
#include "apps/product-server/GameVideo.h"

#include <cstdint>

namespace ProductServer {
namespace {

// Appends the low bytes of value, lowest first: 320 in two bytes becomes 0x40, 0x01. Higher bytes
// are dropped.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool Same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void PutRun(std::string& payload, int count, Rgb colour) {
    payload.push_back(static_cast<char>(count));
    payload.push_back(static_cast<char>(colour.r));
    payload.push_back(static_cast<char>(colour.g));
    payload.push_back(static_cast<char>(colour.b));
    payload.push_back(static_cast<char>(0xff));
}

std::string EncodeFrame(const Picture& frame) {
    std::string payload;
    int count = 0;
    Rgb current{};
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            Rgb pixel = frame.At(x, y);
            // A run ends when the colour changes or its one-byte count is full, so 600 equal
            // pixels become runs of 255, 255 and 90. Row ends do not break a run.
            if (count > 0 && (count == 255 || !Same(pixel, current))) {
                PutRun(payload, count, current);
                count = 0;
            }
            current = pixel;
            ++count;
        }
    }
    // The loop writes a run only when a further pixel arrives, so the last one is still pending
    // here.
    if (count > 0) PutRun(payload, count, current);
    return payload;
}

}  // namespace

std::string EncodeGameVideo(const std::vector<Picture>& frames, int framesPerSecond) {
    // The first frame sets the size for all; an empty list still yields a valid 1 x 1 header with
    // a frame count of zero.
    const int width = frames.empty() ? 1 : frames.front().Width();
    const int height = frames.empty() ? 1 : frames.front().Height();
    std::string out = "SHVIDEO1";
    Put(out, static_cast<std::uint32_t>(width), 2);
    Put(out, static_cast<std::uint32_t>(height), 2);
    Put(out, static_cast<std::uint32_t>(framesPerSecond), 4);
    // The frame rate's denominator, making framesPerSecond a whole number of frames per second.
    Put(out, 1, 4);
    Put(out, static_cast<std::uint32_t>(frames.size()), 4);
    out.push_back(1);  // run-length frames
    out.append(7, '\0');
    for (const Picture& frame : frames) {
        std::string payload = EncodeFrame(frame);
        Put(out, static_cast<std::uint32_t>(payload.size()), 4);
        out += payload;
    }
    return out;
}

}  // namespace ProductServer
