#pragma once
// Named clip events bound to handlers: "HitEvent" → CombatScript::HitEvent.
//
// A binding belongs to a component (usually the one whose member function it calls) and is
// skipped once that component is destroyed, so a handler that captures `this` never runs on
// a dead object. Bindings are not copied when an object is cloned: the clone's components bind
// again when they wake.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Event.h"

namespace Engine {

class Component;

class AnimationEvents {
  public:
    AnimationEvents() = default;
    // Copies start without bindings (see above).
    AnimationEvents(const AnimationEvents&) {}
    AnimationEvents& operator=(const AnimationEvents&) = delete;

    // `owner` may be null for a handler that owns everything it touches.
    CallbackId Bind(std::string_view name, Component* owner, std::function<void()> handler);
    // False when the id was not bound to that name.
    bool Unbind(std::string_view name, CallbackId id);
    bool HasHandler(std::string_view name) const;

    // Calls every live handler of the event in binding order. An event that nobody handles is
    // logged once per name, naming `source` (the animated object) and the clip.
    void Dispatch(const AnimationEvent& event, std::string_view clip, std::string_view source);

  private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Handlers {
        Event<> event;  // owned bindings drop out once their owner is gone
    };
    Handlers* Find(std::string_view name);
    const Handlers* Find(std::string_view name) const;

    // Node-based: a handler that binds a new name while an event runs leaves the running one
    // where it is.
    std::unordered_map<std::string, Handlers, StringHash, std::equal_to<>> byName_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> reportedMissing_;
};

}  // namespace Engine
