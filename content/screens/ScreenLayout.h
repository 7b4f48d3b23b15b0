#pragma once
// Pieces shared by the screens' scenes: a screen canvas with its backdrop and title.
#include <string>

#include "engine/core/Runtime.h"

namespace Content::Screens {

// A root canvas named `name`, a full-screen backdrop and a title at the top.
Engine::SceneObject* ScreenCanvas(Engine::Runtime& runtime, std::string name,
                                  const std::string& title);

}  // namespace Content::Screens
