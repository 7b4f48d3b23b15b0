#pragma once
// The frame-rate overlay: a text that shows how many frames the game draws per second of real
// time ("60 FPS"), counted over half a second so the figure is readable. The level controller
// switches it on, or off in production builds. It counts while hidden, so it shows a settled
// figure as soon as it is switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace Platform::FrameRate {

class FrameRateCounter : public Engine::Component {
  public:
    // The text it writes; the one on its object or below it when not authored.
    Engine::Ref<Engine::Text> label;
    // Real seconds each figure is counted over.
    float refreshInterval = 0.5f;

    bool IsShown() const { return shown_; }
    void Show(bool shown);
    // The last figure; 0 before the first interval has passed.
    float FramesPerSecond() const { return framesPerSecond_; }

    void Start() override;
    void Update() override;

  private:
    void Refresh();

    bool shown_ = true;
    int frames_ = 0;
    double elapsed_ = 0;
    float framesPerSecond_ = 0;
};

}  // namespace Platform::FrameRate
