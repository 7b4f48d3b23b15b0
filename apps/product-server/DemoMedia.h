// Generated creatives for the demo promoted projects: recognisable, distinct per project, and
// made here so that nothing is downloaded or checked in as binary.
#pragma once

#include <string>

#include "apps/product-server/Picture.h"

namespace ProductServer {

// 128 x 128 PNG: the project's colour with a badge.
std::string DemoIconPng(Rgb colour);
// 320 x 180 PNG interstitial picture; variant shifts the motif so images of one project differ.
std::string DemoInterstitialPng(Rgb colour, int variant);
// A two-second 96 x 54 AVI at 10 frames per second: a ball crossing the project's colour.
std::string DemoVideo(Rgb colour, int variant);

}  // namespace ProductServer
