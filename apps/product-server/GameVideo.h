// Writes short videos in the game's own video container, which its video player decodes
// without a codec library:
//   a 32-byte header ("SHVIDEO1", width and height as 16-bit, frame rate numerator and
//   denominator and frame count as 32-bit, the encoding byte (1: run-length), 7 zero bytes),
//   then per frame a 32-bit payload size and runs of (count 1..255, red, green, blue, alpha)
//   covering the frame's pixels row by row from the top. Integers are little-endian.
#pragma once

#include <string>
#include <vector>

#include "apps/product-server/Picture.h"

namespace ProductServer {

// The video file bytes of the frames, all of one size, played at framesPerSecond.
std::string EncodeGameVideo(const std::vector<Picture>& frames, int framesPerSecond);

}  // namespace ProductServer
