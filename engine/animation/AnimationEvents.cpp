/*
 * Keeps one handler list per event name and runs it when a clip event arrives. Bind makes the list
 * on first use, Unbind takes a handler out, and Dispatch invokes the list or logs that nobody
 * handles the name. Emptied lists stay in the map, so finding a name does not prove it has a
 * handler.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"

namespace Engine {

CallbackId AnimationEvents::Bind(std::string_view name, Component* owner,
                                 std::function<void()> handler) {
    if (name.empty() || !handler) {
        Log::Warning("An animation event binding needs a name and a handler; it is ignored");
        return 0;
    }
    Handlers* handlers = Find(name);
    // The std::string key is built only for a new name; the lookup itself needs just the view.
    if (!handlers) handlers = &byName_.emplace(std::string(name), Handlers{}).first->second;
    if (!owner) return handlers->event.Add(std::move(handler));
    return handlers->event.Add(*owner, std::move(handler));
}

bool AnimationEvents::Unbind(std::string_view name, CallbackId id) {
    Handlers* handlers = Find(name);
    if (!handlers) return false;
    return handlers->event.Remove(id);
}

bool AnimationEvents::HasHandler(std::string_view name) const {
    const Handlers* handlers = Find(name);
    // An owned binding counts only while its owner lives.
    return handlers && !handlers->event.Empty();
}

void AnimationEvents::Dispatch(const AnimationEvent& event, std::string_view clip,
                               std::string_view source) {
    if (!HasHandler(event.name)) {
        // The insert succeeds once per name, so a name that gains and later loses its handlers is
        // not logged again.
        if (reportedMissing_.insert(event.name).second) {
            Log::Warning("Animation event \"" + event.name + "\" of clip \"" + std::string(clip) +
                         "\" on \"" + std::string(source) + "\" has no handler");
        }
        return;
    }
    // HasHandler returned true, so Find cannot give null here.
    Find(event.name)->event.Invoke();
}

AnimationEvents::Handlers* AnimationEvents::Find(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const AnimationEvents::Handlers* AnimationEvents::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace Engine
