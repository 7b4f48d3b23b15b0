/*
 * Keeps the runtime's marker list in step with this component: enabling adds the marker, while
 * disabling hides its indicator and takes it off the list.
 */
#include "platform/hudmarkers/HudMarker.h"

#include "engine/core/Runtime.h"
#include "platform/hudmarkers/HudMarkerSystem.h"

namespace Platform::HudMarkers {

void HudMarker::OnEnable() {
    GetRuntime().Service<HudMarkerList>().Add(*this);
}

void HudMarker::OnDisable() {
    Hide();
    GetRuntime().Service<HudMarkerList>().Remove(*this);
}

void HudMarker::Hide() {
    shown_ = onScreen_ = false;
    if (indicator) indicator->SetActive(false);
}

}  // namespace Platform::HudMarkers
