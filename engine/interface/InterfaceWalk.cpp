#include "engine/interface/InterfaceWalk.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"

namespace Engine {
namespace {

void Visit(SceneObject& object, const Canvas& canvas, const Rectangle& parentRect,
           const GroupState& above, const std::function<void(const InterfaceNode&)>& visit) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    const InterfaceRect* own = object.GetComponent<InterfaceRect>();
    const bool isCanvas = &object == &canvas.GetSceneObject();
    const Rectangle rect =
        isCanvas ? canvas.CanvasRect() : (own ? own->RectIn(parentRect) : parentRect);
    const InterfaceNode node{&object, &canvas, rect, above.Below(object)};
    visit(node);
    for (const auto& child : object.Children())
        Visit(*child, canvas, rect, node.groups, visit);
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : runtime.FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && !IsNestedCanvas(*canvas)) canvases.push_back(canvas);
    }
    // Stable: canvases of one sort order keep their scene order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    return canvases;
}

void WalkInterface(const Runtime& runtime, const std::function<void(const InterfaceNode&)>& visit) {
    for (Canvas* canvas : CanvasesInDrawOrder(runtime)) {
        // Groups above the canvas's object count as well, as they do for a control asking
        // whether it is interactable.
        const SceneObject* parent = canvas->GetSceneObject().Parent();
        const GroupState above = parent ? GroupStateOf(*parent) : GroupState{};
        Visit(canvas->GetSceneObject(), *canvas, canvas->CanvasRect(), above, visit);
    }
}

}  // namespace Engine
