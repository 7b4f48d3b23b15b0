// Writes short videos as uncompressed AVI files (RIFF, one video stream of 24-bit bottom-up
// DIB frames, with an index). Any player reads them without a codec, and a reader is a page
// of code.
#pragma once

#include <string>
#include <vector>

#include "apps/product-server/Picture.h"

namespace ProductServer {

// The AVI file bytes of the frames, all of one size, played at framesPerSecond.
std::string EncodeAvi(const std::vector<Picture>& frames, int framesPerSecond);

}  // namespace ProductServer
