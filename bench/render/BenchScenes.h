#pragma once
// The scenes bench/render draws, each in a runtime of its own drawing offscreen at 720p: the
// benchmark city seen whole from above (2,000 buildings, 200 walkers, its ground and a full
// heads-up interface), and the kit's GamePlay scene in play, its briefing closed.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

namespace Bench {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

// A runtime drawing offscreen with the city built and one frame drawn; null with the reason.
std::unique_ptr<Engine::Runtime> OpenRenderCity(std::string& error);
// A runtime drawing offscreen in the GamePlay scene, level 1 in play; null with the reason.
std::unique_ptr<Engine::Runtime> OpenGamePlay(std::string& error);

// Switches every canvas of the scene on or off: the frame with or without its interface.
void ShowInterface(Engine::Runtime& runtime, bool shown);

}  // namespace Bench
