#pragma once
// The plain panel a substitute ad network shows where a real network would show an ad: a
// full-screen cover for interstitials and videos, a strip at the top or bottom for banners.
//
// It sits on its own canvas above every screen and the fader, survives scene loads like a real
// ad overlay, and, when it can be closed, carries a button whose object is named
// "AdPlaceholderClose" so players, scripts and tests close it by name.
#include <functional>
#include <string>

#include "engine/core/Runtime.h"

namespace Platform {

inline constexpr const char* kAdPlaceholderClose = "AdPlaceholderClose";

enum class PlaceholderLayout { FullScreen, TopStrip, BottomStrip };

struct PlaceholderDef {
    std::string objectName = "AdPlaceholder";
    std::string caption;
    PlaceholderLayout layout = PlaceholderLayout::FullScreen;
    // Called when the close button is clicked; without one the panel has no close button.
    std::function<void()> onClose;
};

// Builds the panel as a persistent root object and returns it; Runtime::Destroy removes it.
Engine::SceneObject* ShowAdPlaceholder(Engine::Runtime& runtime, PlaceholderDef def);
// Replaces the caption of a panel made by ShowAdPlaceholder.
void SetAdPlaceholderCaption(Engine::SceneObject& placeholder, std::string caption);

}  // namespace Platform
