// The demo videos the server hands out must play in the game: encode them here and decode
// them with the game's own video reader.
#include <gtest/gtest.h>

#include <span>

#include "apps/product-server/DemoMedia.h"
#include "apps/product-server/GameVideo.h"
#include "engine/video/VideoFile.h"

namespace ProductServer {
namespace {

// The span only borrows the string's memory, so the string must outlive it; both tests keep the
// encoded file in a local for that reason.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(GameVideo, TheGamesReaderDecodesEveryFrameExactly) {
    std::vector<Picture> frames;
    for (int i = 0; i < 3; ++i) {
        Picture frame(300, 7, {10, 20, 30});  // rows longer than one run of 255
        // The rectangle starts at x = 0, 50 and 100 and covers rows 2 to 4, and its blue value is
        // the frame number. A frame decoded out of order or left over from the one before
        // therefore shows up as a wrong pixel.
        frame.FillRect(i * 50, 2, 40, 3, {200, 100, static_cast<std::uint8_t>(i)});
        frames.push_back(frame);
    }
    const std::string file = EncodeGameVideo(frames, 10);
    std::string error;
    auto header = Engine::ParseVideoHeader(Bytes(file), &error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->width, 300);
    EXPECT_EQ(header->height, 7);
    EXPECT_EQ(header->frameCount, 3u);
    // Three frames at the 10 per second passed to the encoder last 3 / 10 = 0.3 s.
    EXPECT_DOUBLE_EQ(header->LengthSeconds(), 0.3);
    auto payloads = Engine::IndexVideoFrames(Bytes(file), *header, &error);
    ASSERT_TRUE(payloads) << error;
    for (size_t f = 0; f < frames.size(); ++f) {
        Engine::Image image;
        ASSERT_TRUE(Engine::DecodeVideoFrame((*payloads)[f], *header, image, &error)) << error;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 300; ++x) {
                const Rgb want = frames[f].At(x, y);
                // Decoded rows are packed without padding, four bytes to a pixel: (299, 6) starts
                // at (6 * 300 + 299) * 4 = 8396.
                const uint8_t* got = &image.pixels[(y * 300 + x) * 4];
                ASSERT_EQ(got[0], want.r) << f << " " << x << "," << y;
                ASSERT_EQ(got[1], want.g);
                ASSERT_EQ(got[2], want.b);
                // The source pictures carry no alpha, so the reader has to fill in full opacity.
                ASSERT_EQ(got[3], 255);
            }
        }
    }
}

TEST(GameVideo, SeededDemoVideosAreValidGameVideos) {
    for (int variant = 0; variant < 2; ++variant) {
        const std::string file = DemoVideo({40, 110, 220}, variant);
        std::string error;
        auto header = Engine::ParseVideoHeader(Bytes(file), &error);
        ASSERT_TRUE(header) << error;
        EXPECT_GT(header->LengthSeconds(), 1.0);
        EXPECT_TRUE(Engine::IndexVideoFrames(Bytes(file), *header, &error)) << error;
    }
}

}  // namespace
}  // namespace ProductServer
