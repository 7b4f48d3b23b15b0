#pragma once
// Component look-ups by type without a dynamic_cast or a type name on the hot path.
//
// Every type a component is made as, or is asked for, has a small number (TypeIdOf<T>()).
// Each runtime keeps, per concrete component type, what each type asked for resolves to: the
// distance from the Component to that part of the object (not always 0 with several bases),
// or "not one of those". The first question of a pair is answered by a dynamic_cast and
// remembered; every later one is a read from a short table. For one concrete type the answer
// never changes, as the layout of the whole object is fixed.
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;

using ComponentTypeId = uint32_t;

namespace ComponentTypeIds {
// Hands out the next number; numbers start at 0 and stay dense.
ComponentTypeId Next();
}  // namespace ComponentTypeIds

template <class T>
ComponentTypeId TypeIdOf() {
    static_assert(std::is_same_v<T, std::remove_cv_t<T>>);
    static const ComponentTypeId id = ComponentTypeIds::Next();
    return id;
}

// What the types asked for resolve to on one concrete component type.
class ComponentType {
  public:
    static constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kNone = kUnknown + 1;

    explicit ComponentType(ComponentTypeId id) : id_(id) {}
    ComponentTypeId Id() const { return id_; }

    // The distance in bytes from the Component to its part of the asked type, kNone when the
    // concrete type is not one, kUnknown when nobody has asked yet.
    int32_t OffsetOf(ComponentTypeId asked) const {
        return asked < offsets_.size() ? offsets_[asked] : kUnknown;
    }
    void Remember(ComponentTypeId asked, int32_t offset);

  private:
    ComponentTypeId id_;
    std::vector<int32_t> offsets_;
};

// The concrete component types of one runtime; their records keep their addresses.
class ComponentTypes {
  public:
    ComponentType& Of(ComponentTypeId concrete);

  private:
    std::vector<std::unique_ptr<ComponentType>> byId_;
};

// Answers the first question of a pair and remembers it; kept out of line, as it runs once.
template <class T>
[[gnu::noinline]] int32_t LearnComponentOffset(Component& component, ComponentType& type) {
    const T* typed = dynamic_cast<const T*>(&component);
    const int32_t offset = typed ? static_cast<int32_t>(reinterpret_cast<const char*>(typed) -
                                                        reinterpret_cast<const char*>(&component))
                                 : ComponentType::kNone;
    type.Remember(TypeIdOf<std::remove_cv_t<T>>(), offset);
    return offset;
}

}  // namespace Engine
