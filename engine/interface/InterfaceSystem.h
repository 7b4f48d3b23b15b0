#pragma once
// The interface's pointer routing: finds what lies topmost under a pointer and tells the
// control it belongs to that the pointer went down, moved, went up or clicked.
//
// Each frame, in the interface phase, it routes that frame's pointer events from the input
// service; code that presses the interface directly (the automation harness) calls the
// Pointer... functions, which are the same path.
//
// What catches a pointer: the topmost object, in draw order, whose rectangle holds the point,
// that has an enabled element catching the pointer and no enabled group above it that catches
// no touches. That object passes the pointer to the nearest control on it or above it; a
// control that is not interactable swallows it, so nothing beneath it is pressed either. While
// a drop-down list is open it lies above everything, and a press outside it only closes it.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Rectangle.h"

namespace Engine {

class Canvas;
class Dropdown;
class Selectable;

// What lies under a point of the screen.
struct PointerHit {
    // The topmost object catching the pointer (null: nothing does).
    SceneObject* object = nullptr;
    // The control that object passes the pointer to (null: none; the pointer is swallowed).
    Selectable* control = nullptr;
    // The point in the pixels of the canvas that was hit.
    Vector2 canvasPosition;
    // An open drop-down list lies above the point but outside its rows: a press closes it.
    Dropdown* closesList = nullptr;
};

class InterfaceSystem : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Interface;

    explicit InterfaceSystem(Runtime& runtime);

    // The window's size in pixels; until the renderer says otherwise, 1920x1080.
    const Vector2& ScreenSize() const { return screenSize_; }
    // Both sides must be positive; anything else is refused with a warning.
    void SetScreenSize(const Vector2& size);

    // Screen points: pixels of the window, origin at its lower-left corner, y up.
    PointerHit HitTest(const Vector2& screenPoint) const;
    void PointerDown(int pointerId, const Vector2& screenPoint);
    void PointerMove(int pointerId, const Vector2& screenPoint);
    // Returns the control that was clicked, or null when the lift clicked nothing.
    Selectable* PointerUp(int pointerId, const Vector2& screenPoint);
    // The control a pointer went down on and has not yet lifted from (null: none).
    Selectable* PressedBy(int pointerId) const;
    // Whether some pointer is held down on the control.
    bool IsPressed(const Selectable& control) const;

    // Kept by canvases as they are enabled and disabled, in that order.
    void CanvasEnabled(Canvas& canvas);
    void CanvasDisabled(Canvas& canvas);
    std::vector<Canvas*> EnabledCanvases() const;

    // Kept by drop-down lists as they open and close; only one list is open at a time.
    void ListOpened(Dropdown& list);
    void ListClosed(Dropdown& list);
    Dropdown* OpenList() const;

  private:
    // The interface phase: this frame's pointer events from the input service.
    void RouteInput();

    Runtime& runtime_;
    Vector2 screenSize_{1920, 1080};
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Ref<Selectable>> pressed_;
    Ref<Dropdown> openList_;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kInterfaceSystemRegistered = RegisterEngineService<InterfaceSystem>();

}  // namespace Engine
