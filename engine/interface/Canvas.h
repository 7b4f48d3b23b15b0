#pragma once
// The root of an interface tree. Everything below a canvas's scene object is laid out in the
// canvas's own pixels, whose size is its reference resolution whatever the window's size; the
// canvas stretches those pixels over the screen, so layouts authored for 1920x1080 fill any
// window.
//
// Canvases are drawn, and take the pointer, in the order of their sort order, then of the
// scene hierarchy (depth first); inside a canvas, an element drawn later (later in depth-first
// order) lies on top of those drawn before it. A canvas below another canvas is part of that
// outer canvas's tree.
#include "engine/core/Component.h"
#include "engine/interface/Rectangle.h"

namespace Engine {

class Canvas : public Component {
  public:
    // The interface system keeps the enabled canvases, so drawing and routing never search
    // the whole scene for them.
    void OnEnable() override;
    void OnDisable() override;

    const Vector2& ReferenceResolution() const { return referenceResolution_; }
    // Both sides must be positive; anything else is refused with a warning.
    void SetReferenceResolution(const Vector2& resolution);
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int sortOrder) { sortOrder_ = sortOrder; }

    // (0, 0) to the reference resolution.
    Rectangle CanvasRect() const { return {{0, 0}, referenceResolution_}; }

    // Between screen pixels (origin at the lower-left corner of the window, y up) and this
    // canvas's pixels, for a screen of `screenSize`.
    Vector2 ScreenToCanvas(const Vector2& screenPoint, const Vector2& screenSize) const;
    Vector2 CanvasToScreen(const Vector2& canvasPoint, const Vector2& screenSize) const;

  private:
    Vector2 referenceResolution_{1920, 1080};
    int sortOrder_ = 0;
};

// Whether a canvas lies below another canvas (and so has no effect of its own).
bool IsNestedCanvas(const Canvas& canvas);
// The canvas whose tree an object belongs to: the outermost canvas on it or above it.
Canvas* RootCanvasOf(const SceneObject& object);

}  // namespace Engine
