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

// Where an object stands in depth-first scene order: its index among the roots, then among
// its parent's children, and so on down. Comparing two such paths compares the objects' order.
std::vector<size_t> SceneOrderPath(const SceneObject& object, const Runtime& runtime) {
    std::vector<size_t> path;
    (void)runtime;
    for (const SceneObject* at = &object; at; at = at->Parent())
        path.push_back(at->SiblingOrder());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime) {
    const auto* system = runtime.FindService<InterfaceSystem>();
    if (!system) return {};
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> sceneOrder;
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : system->EnabledCanvases()) {
        if (!IsNestedCanvas(*canvas))
            entries.push_back({canvas, SceneOrderPath(canvas->GetSceneObject(), runtime)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->SortOrder() != b.canvas->SortOrder())
            return a.canvas->SortOrder() < b.canvas->SortOrder();
        return a.sceneOrder < b.sceneOrder;
    });
    std::vector<Canvas*> canvases;
    for (const Entry& entry : entries)
        canvases.push_back(entry.canvas);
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
