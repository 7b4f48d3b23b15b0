/*
 * Checks the video format on files held in memory, from encoding to decoded pixels. MakeVideo() or
 * EncodeVideo() yields the bytes, ParseVideoHeader() reads the header, IndexVideoFrames() needs
 * that header to find the frames, and DecodeVideoFrame() turns one of them into an image. The
 * refusal tests damage good data and compare the error text, so rewording a message breaks them.
 */
#include "engine/video/VideoFile.h"

#include <gtest/gtest.h>

#include "tests/engine/video/VideoTestFiles.h"

namespace {

using Engine::VideoEncoding;
using Engine::VideoHeader;

// The span points into the string and copies nothing, so the string must outlive it.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(VideoFile, FramesRoundTripInBothEncodings) {
    for (VideoEncoding encoding : {VideoEncoding::Raw, VideoEncoding::RunLength}) {
        const std::string file = EngineTest::MakeVideo(5, 10, encoding, 300, 2);
        std::string error;
        const auto header = Engine::ParseVideoHeader(Bytes(file), &error);
        ASSERT_TRUE(header.has_value()) << error;
        EXPECT_EQ(header->width, 300);
        EXPECT_EQ(header->height, 2);
        EXPECT_EQ(header->frameCount, 5u);
        EXPECT_EQ(header->encoding, encoding);
        const auto frames = Engine::IndexVideoFrames(Bytes(file), *header, &error);
        ASSERT_TRUE(frames.has_value()) << error;
        ASSERT_EQ(frames->size(), 5u);
        Engine::Image frame;
        for (uint32_t i = 0; i < 5; ++i) {
            ASSERT_TRUE(Engine::DecodeVideoFrame((*frames)[i], *header, frame, &error)) << error;
            EXPECT_EQ(frame.pixels, EngineTest::SolidFrame(300, 2, uint8_t(10 * i)).pixels);
        }
    }
}

TEST(VideoFile, RunLengthCompressesFlatFrames) {
    VideoHeader header;
    header.width = 64;
    header.height = 64;
    Engine::Image flat;
    flat.width = flat.height = 64;
    flat.pixels.assign(64 * 64 * 4, 9);
    // The encoding stays at the header's default, which has to be run-length here: raw pixels
    // alone would take 16384 bytes.
    const std::string file = Engine::EncodeVideo(header, {flat});
    EXPECT_LT(file.size(), 200u);  // 4096 pixels in runs of 255: 17 runs of 5 bytes
}

TEST(VideoFile, LengthAndFrameTimes) {
    VideoHeader header;
    header.rateNumerator = 30000;
    header.rateDenominator = 1001;
    header.frameCount = 300;
    EXPECT_NEAR(header.LengthSeconds(), 10.01, 1e-9);
    header.rateNumerator = 10;
    header.rateDenominator = 1;
    header.frameCount = 30;
    EXPECT_DOUBLE_EQ(header.LengthSeconds(), 3.0);
    EXPECT_EQ(header.FrameAt(-1), 0u);
    EXPECT_EQ(header.FrameAt(0.0), 0u);
    // 0.15 s * 10 = 1.5, rounded down to frame 1. Times outside the video are clamped to frame 0
    // or 29.
    EXPECT_EQ(header.FrameAt(0.15), 1u);
    EXPECT_EQ(header.FrameAt(2.99), 29u);
    EXPECT_EQ(header.FrameAt(99), 29u);
}

TEST(VideoFile, RefusesBadHeaders) {
    const std::string good = EngineTest::MakeVideo(1, 10);
    // Overwrites bytes in place, so the file keeps its length and its other fields stay good.
    auto with = [&](size_t at, std::string bytes) {
        std::string file = good;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    // The header takes 32 bytes, so 31 are one too few. Strings with zero bytes give their length,
    // because a plain literal would end at the first zero. Sizes are little-endian: 01 10 is
    // 0x1001.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a video"},
        {good.substr(0, 31), "not a video"},
        {with(0, "SHVIDEO2"), "not a video"},
        {with(8, std::string("\0\0", 2)), "frame size"},
        {with(10, std::string("\x01\x10", 2)), "frame size"},  // 4097
        {with(12, std::string("\0\0\0\0", 4)), "frame rate"},
        {with(16, std::string("\0\0\0\0", 4)), "frame rate"},
        {with(24, "\x02"), "unknown frame encoding 2"},
    };
    for (const auto& [file, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Engine::ParseVideoHeader(Bytes(file), &error).has_value()) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(VideoFile, RefusesMissingOrDamagedFrames) {
    const std::string file = EngineTest::MakeVideo(3, 10);
    const auto header = Engine::ParseVideoHeader(Bytes(file), nullptr);
    ASSERT_TRUE(header.has_value());
    std::string error;
    EXPECT_FALSE(Engine::IndexVideoFrames(Bytes(file.substr(0, file.size() - 1)), *header, &error));
    EXPECT_EQ(error, "frame 2 is cut off");
    // Two bytes past the 32-byte header are too few to begin frame 0.
    EXPECT_FALSE(Engine::IndexVideoFrames(Bytes(file.substr(0, 34)), *header, &error));
    EXPECT_EQ(error, "the file ends before frame 0");

    // 12 pixels per frame: runs must cover them exactly.
    const std::pair<std::string, const char*> payloads[] = {
        {std::string("\x0C\1\2\3\4", 5), nullptr},
        {std::string("\x0B\1\2\3\4", 5), "runs do not fill the frame"},
        {std::string("\x0D\1\2\3\4", 5), "run outside the frame"},
        {std::string("\x00\1\2\3\4", 5), "run outside the frame"},
        {std::string("\x0C\1\2\3", 4), "cut-off run"},
        {"", "runs do not fill the frame"},
    };
    Engine::Image frame;
    // A run is a count byte and four colour bytes: 0x0B covers 11 pixels and leaves one, 0x0D goes
    // one over. A null reason marks the payload that must decode.
    for (const auto& [payload, reason] : payloads) {
        error.clear();
        const bool ok = Engine::DecodeVideoFrame(Bytes(payload), *header, frame, &error);
        EXPECT_EQ(ok, reason == nullptr) << error;
        if (reason) {
            EXPECT_EQ(error, reason);
        }
    }
    VideoHeader raw = *header;
    raw.encoding = VideoEncoding::Raw;
    // A raw frame of 4 by 3 pixels takes 48 bytes; this is one short.
    EXPECT_FALSE(Engine::DecodeVideoFrame(Bytes(std::string(47, 'x')), raw, frame, &error));
    EXPECT_EQ(error, "raw frame of the wrong size");
}

}  // namespace
