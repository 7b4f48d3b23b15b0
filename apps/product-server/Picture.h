// A small RGB picture with the few drawing operations the demo creatives need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ProductServer {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

class Picture {
  public:
    Picture(int width, int height, Rgb fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const;
    // Pixels outside the picture are ignored, so shapes may overhang the edges.
    void Set(int x, int y, Rgb colour);
    void FillRect(int x, int y, int width, int height, Rgb colour);
    void FillCircle(int centreX, int centreY, int radius, Rgb colour);
    // Blends from the picture's colours at the top to colour at the bottom.
    void ShadeVertically(Rgb colour);

  private:
    size_t Index(int x, int y) const;

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

// Mixes a and b; t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

}  // namespace ProductServer
