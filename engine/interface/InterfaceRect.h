#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// The parent is the nearest ancestor in the scene hierarchy with an InterfaceRect, or the
// canvas the element lives on (whose rectangle is its reference resolution). Anchors are
// fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its upper-right corner);
// the offsets are canvas pixels added to the anchored corners:
//
//   lower-left  = parent.min + anchorMin * parent.size + offsetMin
//   upper-right = parent.min + anchorMax * parent.size + offsetMax
//
// The defaults stretch the element over its whole parent, so offsets of (-d, -d) and (d, d)
// make a frame that reaches d pixels beyond its parent on every side.
#include "engine/core/Component.h"
#include "engine/interface/Rectangle.h"

namespace Engine {

class Canvas;

class InterfaceRect : public Component {
  public:
    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax);

    // The lower-left and upper-right offsets.
    const Vector2& OffsetMin() const { return offsetMin_; }
    const Vector2& OffsetMax() const { return offsetMax_; }
    void SetOffsetMin(const Vector2& offset) { offsetMin_ = offset; }
    void SetOffsetMax(const Vector2& offset) { offsetMax_ = offset; }
    void SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax);

    // Anchors both corners at one point of the parent and places a rectangle of `size` whose
    // centre sits `position` pixels from that point: the usual way to lay out a fixed-size
    // element such as a button.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    // Moves the rectangle, keeping its size, so that its centre is at `canvasPoint`.
    void MoveCentreTo(const Vector2& canvasPoint);

    // This rectangle laid out inside a given parent rectangle.
    Rectangle RectIn(const Rectangle& parent) const;
    // The parent's rectangle in canvas pixels (empty when the element is on no canvas).
    Rectangle ParentRect() const;
    // This rectangle in canvas pixels.
    Rectangle CanvasRect() const;

  private:
    Vector2 anchorMin_{0, 0};
    Vector2 anchorMax_{1, 1};
    Vector2 offsetMin_{0, 0};
    Vector2 offsetMax_{0, 0};
};

// The rectangle of an object in canvas pixels: its own InterfaceRect's, or, for an object
// without one, the rectangle it inherits (its nearest laid-out ancestor's, or its canvas's).
Rectangle CanvasRectOf(const SceneObject& object);

}  // namespace Engine
