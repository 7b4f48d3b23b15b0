/*
 * Scales points between screen pixels and a canvas's own pixels, and reports to the interface
 * system when a canvas is switched on or off. Both conversions work on each axis separately, and
 * one divides by the reference resolution, so the setter lets in only positive, finite sizes. The
 * free functions at the end climb the scene hierarchy to tell an outermost canvas from one nested
 * in its tree.
 */
#include "engine/interface/Canvas.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/log/Log.h"

namespace Engine {

void Canvas::OnEnable() {
    GetRuntime().Service<InterfaceSystem>().CanvasEnabled(*this);
}

void Canvas::OnDisable() {
    // Looked up rather than demanded: with no interface system there is no list to leave, and
    // nothing happens.
    if (auto* system = GetRuntime().FindService<InterfaceSystem>()) system->CanvasDisabled(*this);
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
    // Written so that NaN fails the test too.
    const bool valid = resolution.x > 0 && resolution.y > 0 && std::isfinite(resolution.x) &&
                       std::isfinite(resolution.y);
    if (!valid) {
        Log::Warning("Canvas \"" + Name() +
                     "\": the reference resolution must be positive; it stays " +
                     std::to_string(static_cast<int>(referenceResolution_.x)) + "x" +
                     std::to_string(static_cast<int>(referenceResolution_.y)));
        return;
    }
    referenceResolution_ = resolution;
}

Vector2 Canvas::ScreenToCanvas(const Vector2& screenPoint, const Vector2& screenSize) const {
    // A screen without area would mean dividing by zero, so the point comes back unscaled.
    if (screenSize.x <= 0 || screenSize.y <= 0) return screenPoint;
    // With a 1920x1080 reference on a 960x540 screen, the point (480, 270) becomes (960, 540).
    return {screenPoint.x * referenceResolution_.x / screenSize.x,
            screenPoint.y * referenceResolution_.y / screenSize.y};
}

Vector2 Canvas::CanvasToScreen(const Vector2& canvasPoint, const Vector2& screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return canvasPoint;
    return {canvasPoint.x * screenSize.x / referenceResolution_.x,
            canvasPoint.y * screenSize.y / referenceResolution_.y};
}

bool IsNestedCanvas(const Canvas& canvas) {
    // The search starts at the parent so that the canvas does not find itself.
    const SceneObject* parent = canvas.GetSceneObject().Parent();
    return parent && parent->GetComponentInParent<Canvas>();
}

Canvas* RootCanvasOf(const SceneObject& object) {
    Canvas* outermost = nullptr;
    for (const SceneObject* up = &object; up; up = up->Parent()) {
        // No early exit: a canvas found higher up replaces the one found before it.
        if (Canvas* canvas = up->GetComponent<Canvas>()) outermost = canvas;
    }
    return outermost;
}

}  // namespace Engine
