#pragma once
// A named action button. Each frame it reports whether it went down, is held, went up and was
// clicked (lifted over the button, or a bound key released): exactly one click per press. A tap
// shorter than a frame still reads as held for one frame, then up and clicked.
//
// The button's image (a Picture on the same object) is what catches fingers; switching its
// touch acceptance off lets touches through to whatever lies beneath, as the tutorial does
// until a step is reached.
#include "platform/touch/TouchControl.h"

namespace Platform::Touch {

class TouchButton : public TouchControl {
  public:
    // The raw state of this frame; TouchControls::GetAction adds the active flag.
    bool IsDown() const { return down_; }
    bool IsHeld() const { return held_; }
    bool IsUp() const { return up_; }
    bool IsClicked() const { return clicked_; }

    // Whether the button's image (or, without one, the button) catches touches.
    bool TouchAcceptance() const;
    void SetTouchAcceptance(bool accepts);

    void OnPointerDown(const Engine::InterfacePointer& pointer) override;
    void OnPointerUp(const Engine::InterfacePointer& pointer) override;
    void OnPointerClick(const Engine::InterfacePointer& pointer) override;

    void Commit(const Engine::Input& input, const TouchControls& controls) override;
    void Reset() override;
    bool BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                            const Engine::Vector2& screenPoint, std::optional<Engine::Vector2> axes,
                            std::string& error) override;

  private:
    void ReportNothing();

    // Fingers on the button now, and whether one went down since the last frame (so that a
    // tap that lifted again before the frame began is still held for one frame).
    int fingers_ = 0;
    bool fingerLanded_ = false;
    bool clickPending_ = false;
    bool keyHeld_ = false;
    bool down_ = false, held_ = false, up_ = false, clicked_ = false;
};

}  // namespace Platform::Touch
