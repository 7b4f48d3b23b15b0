#pragma once
// The two controls with a horizontal and a vertical axis.
//
// The movement stick ("Joystick") reads where a finger holds it: the offset from its centre
// over its radius, at most 1 long. Readings shorter than the dead zone are exactly 0, so a
// resting stick (and a thumb resting on it) reads 0 on both axes; game code relies on that.
// Bound keys push it fully in their direction, a game controller's stick as far as it is
// pushed (a controller's stick nudged less than 0.15 counts as resting, for the pad too); the
// sum is cut to length 1.
//
// The look pad ("Touchpad") reads how far a finger dragged over it since the last frame,
// times its sensitivity: a swipe turns the camera, a finger at rest reads 0. The mouse (while
// its bound key is held) and a game controller's stick add to it.
#include "platform/touch/TouchControl.h"

namespace Platform::Touch {

class AxesControl : public TouchControl {
  public:
    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    const Engine::Vector2& Axes() const { return axes_; }

    void Reset() override;

  protected:
    Engine::Vector2 axes_;
};

class TouchStick : public AxesControl {
  public:
    // Canvas pixels from the centre to the rim; at most 1 is read there.
    float radius = 100;
    // Readings shorter than this (a fraction of full travel) are 0.
    float deadZone = 0.1f;

    void OnPointerDown(const Engine::InterfacePointer& pointer) override;
    void OnPointerDrag(const Engine::InterfacePointer& pointer) override;
    void OnPointerUp(const Engine::InterfacePointer& pointer) override;

    void Commit(const Engine::Input& input, const TouchControls& controls) override;
    void Reset() override;
    bool BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                            const Engine::Vector2& screenPoint, std::optional<Engine::Vector2> axes,
                            std::string& error) override;
    Engine::Vector2 AutomatedLiftPoint(const Engine::Vector2& screenPoint) const override;

  private:
    Engine::Vector2 Offset(const Engine::Vector2& canvasPoint) const;

    std::optional<int> finger_;
    Engine::Vector2 fingerOffset_;
    Engine::Vector2 automatedOffset_;
};

class TouchPad : public AxesControl {
  public:
    // Axis units per canvas pixel dragged in one frame.
    float sensitivity = 0.1f;

    void OnPointerDown(const Engine::InterfacePointer& pointer) override;
    void OnPointerDrag(const Engine::InterfacePointer& pointer) override;
    void OnPointerUp(const Engine::InterfacePointer& pointer) override;

    void Commit(const Engine::Input& input, const TouchControls& controls) override;
    void Reset() override;
    // An automated finger reads `axes` every frame, as a steady swipe would.
    bool BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                            const Engine::Vector2& screenPoint, std::optional<Engine::Vector2> axes,
                            std::string& error) override;

  private:
    std::optional<int> finger_;
    Engine::Vector2 lastPoint_;
    Engine::Vector2 dragged_;
    std::optional<Engine::Vector2> automatedRate_;
};

}  // namespace Platform::Touch
