#pragma once
// A button: a control that runs its click handlers, in the order they were added, each time
// the player clicks it while it is interactable.
//
// Handlers may add, remove or replace handlers while a click runs: a handler added during a
// click first runs on the next click, and a removed one does not run again, not even later in
// the same click. A copy of a button (an instantiated template) keeps the same handlers.
#include <functional>

#include "engine/core/Event.h"
#include "engine/interface/Selectable.h"

namespace Engine {

class Button : public Selectable {
  public:
    using ClickHandler = std::function<void()>;

    CallbackId AddClickHandler(ClickHandler handler) { return onClick_.Add(std::move(handler)); }
    // False when that handler was not registered (or was removed already).
    bool RemoveClickHandler(CallbackId id) { return onClick_.Remove(id); }
    // Removes every handler and adds this one: the button then does this and nothing else.
    CallbackId ReplaceClickHandlers(ClickHandler handler);
    void ClearClickHandlers() { onClick_.Clear(); }
    size_t ClickHandlerCount() const { return onClick_.Count(); }
    Event<>& OnClick() { return onClick_; }

    void OnPointerClick(const InterfacePointer& pointer) override;

  private:
    Event<> onClick_;
};

}  // namespace Engine
