#pragma once
// The interface trees in the order they are drawn: canvases by sort order (then in scene
// order), and inside each canvas its active objects depth first, parents before children.
// Pointer routing and drawing both walk this one order, so what is seen on top is what takes
// the pointer.
#include <functional>
#include <vector>

#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Rectangle.h"

namespace Engine {

class Canvas;
class Runtime;
class SceneObject;

// One object on a canvas, as the walk reaches it.
struct InterfaceNode {
    SceneObject* object;
    const Canvas* canvas;
    Rectangle rect;     // in the canvas's pixels
    GroupState groups;  // the enabled groups on the object and above it, combined
};

// Enabled canvases on active objects that are not inside another canvas, in draw order.
std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime);

// Calls `visit` for every active object of every canvas, in draw order. The visitor must not
// change the scene hierarchy.
void WalkInterface(const Runtime& runtime, const std::function<void(const InterfaceNode&)>& visit);

}  // namespace Engine
