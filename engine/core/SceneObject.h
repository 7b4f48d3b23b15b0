#pragma once
// A scene object: a named node of the scene tree with a tag, a physics layer, an active
// switch, a transform and components. Objects own their children and their components; the
// runtime owns the roots. Create objects through Runtime::CreateObject and destroy them
// through Runtime::Destroy (end of frame) or Runtime::DestroyNow.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/ChildList.h"
#include "engine/core/internal/ComponentTypes.h"

namespace Engine {

class Runtime;

class SceneObject : public Object {
  public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer 0..31; other values are refused with an error.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // Survives scene loads (always a root object).
    bool IsPersistent() const;

    Transform transform{*this};

    SceneObject* Parent() const { return parent_; }
    // Moves this object under `parent` (null: to the roots). With keepWorldPose the world
    // position, rotation and scale stay where they are; otherwise the local values do.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    size_t ChildCount() const { return children_.Count(); }
    SceneObject* GetChild(size_t index) const { return children_.At(index); }
    // The children in order; iterating yields SceneObject*.
    const ChildList& Children() const { return children_; }
    // A number that orders this object among its siblings (not a dense index).
    size_t SiblingOrder() const { return siblingSlot_; }
    // A descendant by a path of names separated by '/': "Panel/Title".
    SceneObject* FindChild(std::string_view path) const;
    // The first descendant of that name, depth first (a bone of a character).
    SceneObject* FindDescendant(std::string_view name) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object or its nearest ancestor with such a component.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Runtime& GetRuntime() const { return *runtime_; }

  private:
    friend class Runtime;
    friend class ChildList;
    SceneObject(Runtime& runtime, std::string name);
    SceneObject(Runtime& runtime, std::string name, std::shared_ptr<Anchor> anchor);

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Component* AttachComponent(std::unique_ptr<Component> component, ComponentTypeId type,
                               unsigned callbacks, Cloner cloner);
    // A copy of a component of another object, or null when its type cannot be copied.
    Component* AttachCopyOf(const Component& original);
    // The component as a T, or null when it is not one.
    template <class T>
    static T* As(Component& component);
    void UpdateActiveInHierarchy(bool parentActive);

    // What switching, moving and reparenting touch comes first, next to the transform, so that
    // handing out a pooled copy reads a few cache lines of it rather than all of them; the
    // names, read by look-ups, come last.
    Runtime* runtime_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    SceneObject* parent_ = nullptr;
    ChildList children_;
    size_t siblingSlot_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
};

// Which per-frame calls a concrete component type overrides, found at compile time so the
// runtime only loops over components that do something in each phase.
template <class T>
constexpr unsigned ComponentCallbacks() {
    unsigned bits = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= 1u;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= 2u;
    if (!std::is_same_v<decltype(&T::PhysicsStep), void (Component::*)()>) bits |= 4u;
    return bits;
}

template <class T>
std::unique_ptr<Component> CloneComponentOf(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), TypeIdOf<T>(), ComponentCallbacks<T>(),
                    &CloneComponentOf<T>);
    return raw;
}

template <class T>
T* SceneObject::As(Component& component) {
    ComponentType& type = *component.type_;
    int32_t offset = type.OffsetOf(TypeIdOf<std::remove_cv_t<T>>());
    if (offset == ComponentType::kUnknown) offset = LearnComponentOffset<T>(component, type);
    if (offset == ComponentType::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (T* typed = As<T>(*component)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->IsDestroyed()) continue;
        if (T* typed = As<T>(*component)) found.push_back(typed);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (SceneObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>())
        found.push_back(own);
    for (const auto& child : children_) {
        for (T* item : child->GetComponentsInChildren<T>(includeInactive))
            found.push_back(item);
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace Engine
