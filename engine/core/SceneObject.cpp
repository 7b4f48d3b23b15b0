/*
 * Carries the out-of-line half of a scene node: switching, reparenting, name look-ups and
 * component attachment. The effective active state is cached in each object and pushed down the
 * subtree whenever a switch or a parent changes, so reading it needs no walk. Persistence,
 * ancestry and world pose are instead worked out on demand by following parent links upwards.
 * Activity changes reach the runtime's Lifecycle only after the whole subtree's cache is up to
 * date.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Engine {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)) {}

SceneObject::SceneObject(Runtime& runtime, std::string name, std::shared_ptr<Anchor> anchor)
    : Object(std::move(anchor)), runtime_(&runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components first: their destructors may still look at the children.
    components_.clear();
    // Cleared here because member destruction would destroy name_ and tag_ before the children,
    // whose destructors can now still read them.
    children_.Clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Physics layer " + std::to_string(layer) + " of \"" + name_ +
                   "\" is outside 0..31; the layer is left at " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    bool before = activeInHierarchy_;
    // A root counts as having an active parent. Switching on a child of an inactive parent leaves
    // activeInHierarchy_ false, so nothing is reported below.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) runtime_->Lifecycle().ObjectActivityChanged(*this);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (SceneObject* child : children_)
        child->UpdateActiveInHierarchy(activeInHierarchy_);
}

bool SceneObject::IsPersistent() const {
    const SceneObject* root = this;
    while (root->parent_)
        root = root->parent_;
    // Only the root's flag counts; a flag set on an object further down is ignored.
    return root->persistent_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || destroyed_) return;
    // IsChildOf excludes the object itself, hence the separate test. A cycle would make every walk
    // up parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("\"" + name_ + "\" cannot become a child of its own descendant \"" +
                   parent->name_ + "\"");
        return;
    }
    // Read before detaching, since these values derive from the old parent chain.
    Vector3 position = transform.Position();
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();

    std::unique_ptr<SceneObject> self = runtime_->DetachFromParent(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.Append(std::move(self));
    } else {
        // Clears any flag left from an earlier time as a root, which would otherwise take effect
        // again.
        persistent_ = false;
        runtime_->roots_.Append(std::move(self));
    }
    if (keepWorldPose) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        Vector3 parentScale = parent ? parent->transform.LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 it
        // stays 6 instead of becoming infinite.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                 divide(scale.z, parentScale.z)});
    }
    bool before = activeInHierarchy_;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) runtime_->Lifecycle().ObjectActivityChanged(*this);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->destroyed_) continue;
        if (child->name_ == name) return child;
        // The first child's whole subtree is searched before the second child's own name is
        // compared.
        if (SceneObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

// An empty path returns this object. The first live match at each level is final: with two
// children named "Panel", "Panel/Title" looks only in the first.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : current->children_) {
            if (!child->destroyed_ && child->name_ == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, ComponentTypeId type,
                                        unsigned callbacks, Cloner cloner) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->runtime_ = runtime_;
    raw->type_ = &runtime_->componentTypes_.Of(type);
    raw->cloner_ = cloner;
    components_.push_back(std::move(component));
    // Comes last, so Lifecycle receives a component that already has its owner, runtime and type
    // and is in the list.
    runtime_->Lifecycle().Attached(*raw, callbacks);
    return raw;
}

Component* SceneObject::AttachCopyOf(const Component& original) {
    std::unique_ptr<Component> copy = original.cloner_ ? original.cloner_(original) : nullptr;
    if (!copy) return nullptr;
    return AttachComponent(std::move(copy), original.type_->Id(), original.lifecycle_.callbacks,
                           original.cloner_);
}

}  // namespace Engine
