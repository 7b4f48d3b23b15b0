/*
 * Keeps an image as one row-after-row array of colours and paints shapes into it. Set and FillRect
 * clip to the picture, while At reads without a range check, so its callers must pass coordinates
 * inside the picture.
 */
#include "apps/product-server/Picture.h"

#include <algorithm>

namespace ProductServer {

Picture::Picture(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Multiplies in size_t: a large picture's offset does not fit an int.
size_t Picture::Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

Rgb Picture::At(int x, int y) const {
    return pixels_[Index(x, y)];
}

void Picture::Set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[Index(x, y)] = colour;
}

void Picture::FillRect(int x, int y, int width, int height, Rgb colour) {
    // Clipping the loop bounds visits only cells inside the picture: x = -2 with width 5 fills
    // columns 0 to 2.
    for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, width_); ++column) {
            pixels_[Index(column, row)] = colour;
        }
    }
}

void Picture::FillCircle(int centreX, int centreY, int radius, Rgb colour) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius) Set(centreX + dx, centreY + dy, colour);
        }
    }
}

void Picture::ShadeVertically(Rgb colour) {
    for (int y = 0; y < height_; ++y) {
        // The last row gets exactly t = 1. A picture one row high would divide by zero, so it
        // keeps its colours.
        const double t = height_ > 1 ? static_cast<double>(y) / (height_ - 1) : 0.0;
        for (int x = 0; x < width_; ++x) {
            auto& pixel = pixels_[Index(x, y)];
            pixel = Mix(pixel, colour, t);
        }
    }
}

Rgb Mix(Rgb a, Rgb b, double t) {
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // The 0.5 rounds to nearest: from 10 to 13 at t = 0.5 gives 11.5 + 0.5, stored as 12.
        return static_cast<std::uint8_t>(from + (to - from) * t + 0.5);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

}  // namespace ProductServer
