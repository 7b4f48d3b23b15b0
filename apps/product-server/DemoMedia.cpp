/*
 * Draws simple shapes into pictures with integer arithmetic and hands them to the PNG or game
 * video encoder. The same colour and variant give the same drawing, and later shapes cover earlier
 * ones, so the order of the fills matters.
 */
#include "apps/product-server/DemoMedia.h"

#include <vector>

#include "apps/product-server/GameVideo.h"
#include "apps/product-server/Png.h"

namespace ProductServer {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

Rgb Darker(Rgb colour) {
    return Mix(colour, kBlack, 0.55);
}
Rgb Lighter(Rgb colour) {
    return Mix(colour, kWhite, 0.6);
}

}  // namespace

std::string DemoIconPng(Rgb colour) {
    Picture icon(128, 128, Lighter(colour));
    icon.ShadeVertically(Darker(colour));
    icon.FillCircle(64, 60, 38, kWhite);
    // The smaller disc leaves an 8-pixel white ring of the one beneath it.
    icon.FillCircle(64, 60, 30, colour);
    icon.FillRect(24, 104, 80, 10, kWhite);
    return EncodePng(icon);
}

std::string DemoInterstitialPng(Rgb colour, int variant) {
    Picture image(320, 180, colour);
    image.ShadeVertically(Darker(colour));
    // Variants repeat every four: 1 and 5 both give an offset of 60.
    const int offset = 60 * (variant % 4);
    image.FillCircle(70 + offset, 90, 50, Lighter(colour));
    image.FillRect(0, 150, 320, 30, Darker(colour));
    image.FillRect(110 + offset / 2, 40, 150, 16, kWhite);
    image.FillRect(110 + offset / 2, 64, 100, 12, kWhite);
    return EncodePng(image);
}

std::string DemoVideo(Rgb colour, int variant) {
    constexpr int kFrames = 20;
    constexpr int kFramesPerSecond = 10;
    std::vector<Picture> frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        Picture frame(96, 54, colour);
        frame.ShadeVertically(Darker(colour));
        // Dividing by kFrames - 1 makes the last frame land on the end point: x runs from 8 to 88,
        // so the radius of 7 stays within the 96-pixel width.
        const int x = 8 + i * 80 / (kFrames - 1);
        const int y = variant % 2 ? 14 + i : 40 - i;
        frame.FillCircle(x, y, 7, kWhite);
        // The bar grows from 4 pixels in the first frame to the full 96 in the last.
        frame.FillRect(0, 50, 96 * (i + 1) / kFrames, 4, Lighter(colour));
        frames.push_back(std::move(frame));
    }
    return EncodeGameVideo(frames, kFramesPerSecond);
}

}  // namespace ProductServer
