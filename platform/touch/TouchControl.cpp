/*
 * Lists a control with the TouchControls service while it is enabled, and clears its state when it
 * is disabled.
 */
#include "platform/touch/TouchControl.h"

#include "engine/core/Runtime.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Touch {

void TouchControl::OnEnable() {
    GetRuntime().Service<TouchControls>().Register(*this);
}

void TouchControl::OnDisable() {
    Reset();
    GetRuntime().Service<TouchControls>().Unregister(*this);
}

}  // namespace Platform::Touch
