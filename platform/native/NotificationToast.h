#pragma once
// A delivered notification on the desktop: a banner along the top of the screen that lets
// touches through and leaves by itself after a few seconds of real time.
#include <string>

#include "engine/core/Runtime.h"

namespace Platform::Native {

inline constexpr float kToastSeconds = 5;

void ShowNotificationToast(Engine::Runtime& runtime, const std::string& title,
                           const std::string& body);

}  // namespace Platform::Native
