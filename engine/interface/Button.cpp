#include "engine/interface/Button.h"

namespace Engine {

CallbackId Button::ReplaceClickHandlers(ClickHandler handler) {
    onClick_.Clear();
    return onClick_.Add(std::move(handler));
}

void Button::OnPointerClick(const InterfacePointer& /*pointer*/) {
    // The routing checks this too; a click delivered by any other way must obey the switch
    // just the same.
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace Engine
