/*
 * Counts frames against real time and, once per interval, turns the count into a figure and writes
 * it to the label.
 */
#include "platform/framerate/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/interface/Text.h"

namespace Platform::FrameRate {

void FrameRateCounter::Start() {
    if (!label) label = GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    Refresh();
}

void FrameRateCounter::Show(bool shown) {
    shown_ = shown;
    Refresh();
}

void FrameRateCounter::Update() {
    ++frames_;
    elapsed_ += GetRuntime().GetTime().realDeltaTime;
    // The second test prevents a division by zero when the interval is 0 and no time has passed.
    if (elapsed_ < refreshInterval || elapsed_ <= 0) return;
    // For example, 30 frames in 0.5 seconds give 60.
    framesPerSecond_ = static_cast<float>(frames_ / elapsed_);
    frames_ = 0;
    elapsed_ = 0;
    Refresh();
}

void FrameRateCounter::Refresh() {
    Engine::Text* text = label.Get();
    if (!text) return;
    text->SetEnabled(shown_);
    text->SetText(std::to_string(std::lround(framesPerSecond_)) + " FPS");
}

}  // namespace Platform::FrameRate
