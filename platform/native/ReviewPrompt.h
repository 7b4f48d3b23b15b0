#pragma once
// The store's in-app review prompt. Whether it appears is the store's decision: on the desktop
// the request is always logged, and in windowed play a dialog stands in for the store's prompt
// until the player closes it; headless runs have nobody to ask.
namespace Engine {
class Runtime;
}

namespace Platform::Native {

inline constexpr const char* kReviewClose = "Close";

void RequestReview(Engine::Runtime& runtime);

}  // namespace Platform::Native
