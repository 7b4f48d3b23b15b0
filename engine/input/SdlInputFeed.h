#pragma once
// Turns the window's SDL events into input events: keys by their position on the keyboard
// (so W, A, S, D stay put on any layout), mouse buttons as keys and as pointer 0, and
// touches as pointers 1 and up.
#include <map>

#include <SDL2/SDL_events.h>

#include "engine/input/Input.h"

namespace Engine {

class SdlInputFeed {
  public:
    explicit SdlInputFeed(Input& input) : input_(input) {}

    // Feeds one event of a window `windowSize` pixels large; false when it is not an input
    // event (the caller handles it, or not).
    bool Feed(const SDL_Event& event, const Vector2& windowSize);

  private:
    bool FeedKey(const SDL_KeyboardEvent& event);
    bool FeedMouseButton(const SDL_MouseButtonEvent& event, const Vector2& windowSize);
    bool FeedTouch(const SDL_TouchFingerEvent& event, const Vector2& windowSize);
    int NewPointerFor(SDL_FingerID finger);

    Input& input_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace Engine
