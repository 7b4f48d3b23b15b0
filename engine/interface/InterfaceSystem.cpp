/*
 * Routes pointer events to controls. A press hit-tests the screen point and remembers the control
 * it landed on by pointer id; later moves go to that remembered control, and a lift clicks it only
 * if a new hit test finds the same control again. An open drop-down list is tested before the
 * canvases are walked, so it takes precedence over them. Controls, canvases and the open list are
 * held through Ref, since handlers may destroy objects while an event is being routed.
 */
#include "engine/interface/InterfaceSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Dropdown.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceWalk.h"
#include "engine/interface/Selectable.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

bool CatchesPointer(const SceneObject& object) {
    // An object can carry several elements; one that is enabled and catching is enough.
    for (const InterfaceElement* element : object.GetComponents<InterfaceElement>()) {
        if (element->IsActiveAndEnabled() && element->CatchesPointer()) return true;
    }
    return false;
}

// The nearest enabled control on the object or above it.
Selectable* ControlOf(const SceneObject& object) {
    for (const SceneObject* up = &object; up; up = up->Parent()) {
        for (Selectable* control : up->GetComponents<Selectable>()) {
            if (control->IsActiveAndEnabled()) return control;
        }
    }
    return nullptr;
}

Vector2 PointOnCanvasOf(const SceneObject& object, const Vector2& screenPoint,
                        const Vector2& screenSize) {
    // The outermost canvas sets the scale, because a nested one is laid out in the pixels of the
    // outer tree.
    const Canvas* canvas = RootCanvasOf(object);
    return canvas ? canvas->ScreenToCanvas(screenPoint, screenSize) : screenPoint;
}

}  // namespace

InterfaceSystem::InterfaceSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(FramePhase::Interface, kEngineService, [this] { RouteInput(); });
}

void InterfaceSystem::RouteInput() {
    const std::vector<PointerEvent>& events = runtime_.Service<Input>().PointerEvents();
    // By index: handlers may inject more input, which waits for the next frame anyway.
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, so that whatever handlers do to the event list cannot change the event being
        // routed.
        const PointerEvent event = events[i];
        switch (event.phase) {
            case PointerPhase::Down:
                PointerDown(event.pointerId, event.position);
                break;
            case PointerPhase::Move:
                PointerMove(event.pointerId, event.position);
                break;
            case PointerPhase::Up:
                PointerUp(event.pointerId, event.position);
                break;
        }
    }
}

void InterfaceSystem::SetScreenSize(const Vector2& size) {
    // NaN fails the comparisons, but infinity passes them and needs the finite test.
    const bool valid = size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y);
    if (!valid) {
        Log::Warning("Interface: a screen of " + std::to_string(size.x) + "x" +
                     std::to_string(size.y) +
                     " pixels is refused; the screen size stays as it was");
        return;
    }
    screenSize_ = size;
}

PointerHit InterfaceSystem::HitTest(const Vector2& screenPoint) const {
    PointerHit hit;
    if (Dropdown* list = openList_.Get(); list && list->IsExpanded()) {
        const Vector2 point = PointOnCanvasOf(list->GetSceneObject(), screenPoint, screenSize_);
        // The control's own rectangle counts as part of the open list, so clicking it reaches the
        // drop-down, which then closes itself.
        if (list->ListRect().Contains(point) ||
            CanvasRectOf(list->GetSceneObject()).Contains(point)) {
            return {&list->GetSceneObject(), list, point, nullptr};
        }
        // No control is reported here, so a lift outside the list cannot click whatever lies
        // beneath it.
        return {&list->GetSceneObject(), nullptr, point, list};
    }
    WalkInterface(runtime_, [&](const InterfaceNode& node) {
        if (!node.groups.catchesTouches || !CatchesPointer(*node.object)) return;
        const Vector2 point = node.canvas->ScreenToCanvas(screenPoint, screenSize_);
        if (!node.rect.Contains(point)) return;
        // Later in draw order lies on top: the last hit wins.
        hit.object = node.object;
        hit.canvasPosition = point;
    });
    // Only the topmost object is asked for its control. If it has none, the hit stays without a
    // control rather than falling through to something lower.
    if (hit.object) hit.control = ControlOf(*hit.object);
    return hit;
}

void InterfaceSystem::PointerDown(int pointerId, const Vector2& screenPoint) {
    // Forgets any earlier press by this pointer, so a second down without an up between them
    // cannot leave the old control pressed.
    pressed_.erase(pointerId);
    const PointerHit hit = HitTest(screenPoint);
    // The press is used up by closing the list. It is not remembered, so its lift clicks nothing.
    if (hit.closesList) {
        hit.closesList->Hide();
        return;
    }
    if (!hit.control || !hit.control->IsInteractable()) return;
    // Remembered before the handler runs, so that IsPressed already holds inside it.
    pressed_[pointerId] = hit.control;
    hit.control->OnPointerDown({pointerId, hit.canvasPosition});
}

void InterfaceSystem::PointerMove(int pointerId, const Vector2& screenPoint) {
    Selectable* control = PressedBy(pointerId);
    // No hit test here: a drag keeps going to the pressed control even when the pointer has left
    // its rectangle, as dragging a handle needs.
    if (!control || !control->IsInteractable()) return;
    const Vector2 point = PointOnCanvasOf(control->GetSceneObject(), screenPoint, screenSize_);
    control->OnPointerDrag({pointerId, point});
}

Selectable* InterfaceSystem::PointerUp(int pointerId, const Vector2& screenPoint) {
    Selectable* control = PressedBy(pointerId);
    // Released before any handler runs, so the control no longer counts as pressed by this pointer
    // during its up and click handlers.
    pressed_.erase(pointerId);
    if (!control) return nullptr;
    const Vector2 point = PointOnCanvasOf(control->GetSceneObject(), screenPoint, screenSize_);
    // Tells after the up handler whether the control still exists; the plain pointer could not.
    const Ref<Selectable> alive(control);
    control->OnPointerUp({pointerId, point});
    // The up handler may have destroyed or switched off the control.
    if (!alive || !control->IsInteractable()) return nullptr;
    // Tested after the up handler, so anything it moved, hid or opened is taken into account.
    // Sliding off the control before lifting gives an up but no click.
    const PointerHit hit = HitTest(screenPoint);
    if (hit.control != control) return nullptr;
    control->OnPointerClick({pointerId, hit.canvasPosition});
    return control;
}

Selectable* InterfaceSystem::PressedBy(int pointerId) const {
    auto it = pressed_.find(pointerId);
    // Null also when the pressed control has been destroyed since.
    return it == pressed_.end() ? nullptr : it->second.Get();
}

bool InterfaceSystem::IsPressed(const Selectable& control) const {
    // Several pointers may hold the same control, so it stays pressed until the last of them
    // lifts.
    for (const auto& [pointer, pressed] : pressed_) {
        if (pressed.Get() == &control) return true;
    }
    return false;
}

void InterfaceSystem::ListOpened(Dropdown& list) {
    Dropdown* previous = openList_.Get();
    // The new list is recorded before the previous one is hidden. Hiding calls ListClosed, which
    // clears the record only for the list it names, so the new entry survives.
    openList_ = &list;
    if (previous && previous != &list) previous->Hide();
}

void InterfaceSystem::CanvasEnabled(Canvas& canvas) {
    // Enabling a canvas that is already listed adds no second entry, which would have it walked
    // twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.emplace_back(&canvas);
}

void InterfaceSystem::CanvasDisabled(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& ref) { return ref.Get() == &canvas; });
}

std::vector<Canvas*> InterfaceSystem::EnabledCanvases() const {
    std::vector<Canvas*> enabled;
    for (const Ref<Canvas>& canvas : canvases_) {
        // Skips canvases that were destroyed, or that are inactive although still listed.
        if (canvas && canvas->IsActiveAndEnabled()) enabled.push_back(canvas.Get());
    }
    return enabled;
}

Dropdown* InterfaceSystem::OpenList() const {
    return openList_.Get();
}

void InterfaceSystem::ListClosed(Dropdown& list) {
    // A list that has already been replaced by another must not clear its successor's entry.
    if (openList_.Get() == &list) openList_.Reset();
}

}  // namespace Engine
