/*
 * Turns anchors and offsets into rectangles in canvas pixels. A rectangle is worked out on request
 * by climbing to the outermost canvas and laying out each level inside the one above on the way
 * back, so nothing is cached and a change to an ancestor shows at the next call.
 */
#include "engine/interface/InterfaceRect.h"

#include "engine/core/SceneObject.h"
#include "engine/interface/Canvas.h"

namespace Engine {
void InterfaceRect::SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
}

void InterfaceRect::SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax) {
    offsetMin_ = offsetMin;
    offsetMax_ = offsetMax;
}

void InterfaceRect::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    // With both anchors on one point the parent's size drops out, and the offsets alone give the
    // size. Position (0, 100) and size (200, 50) give offsets (-100, 75) and (100, 125).
    SetAnchors(anchor, anchor);
    const Vector2 half = size * 0.5f;
    SetOffsets(position - half, position + half);
}

void InterfaceRect::MoveCentreTo(const Vector2& canvasPoint) {
    // Shifting both offsets equally keeps the size and leaves the anchors alone, so the rectangle
    // still follows its parent.
    const Vector2 shift = canvasPoint - CanvasRect().Centre();
    offsetMin_ = offsetMin_ + shift;
    offsetMax_ = offsetMax_ + shift;
}

Rectangle InterfaceRect::RectIn(const Rectangle& parent) const {
    const Vector2 size = parent.Size();
    // In a parent spanning x 0 to 1920, anchors 0.25 and 0.75 with offsets 10 and -10 give x 490
    // to 1430.
    const Vector2 lowerLeft{parent.min.x + anchorMin_.x * size.x + offsetMin_.x,
                            parent.min.y + anchorMin_.y * size.y + offsetMin_.y};
    const Vector2 upperRight{parent.min.x + anchorMax_.x * size.x + offsetMax_.x,
                             parent.min.y + anchorMax_.y * size.y + offsetMax_.y};
    return {lowerLeft, upperRight};
}

Rectangle InterfaceRect::CanvasRect() const {
    return CanvasRectOf(GetSceneObject());
}

Rectangle InterfaceRect::ParentRect() const {
    const SceneObject* parent = GetSceneObject().Parent();
    return parent ? CanvasRectOf(*parent) : Rectangle{};
}

Rectangle CanvasRectOf(const SceneObject& object) {
    // A canvas spans its reference resolution; an InterfaceRect on the canvas's own object
    // has no parent to be laid out in and is ignored.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !IsNestedCanvas(*canvas))
        return canvas->CanvasRect();
    const SceneObject* parent = object.Parent();
    // An object outside any canvas ends the climb at the root with a default rectangle.
    const Rectangle parentRect = parent ? CanvasRectOf(*parent) : Rectangle{};
    if (const auto* rect = object.GetComponent<InterfaceRect>()) return rect->RectIn(parentRect);
    // Without a rectangle of its own the object passes its parent's on unchanged, so plain
    // grouping objects do not disturb the layout.
    return parentRect;
}

}  // namespace Engine
