#pragma once
// Where one component stands in its lifecycle. Component keeps it; ComponentLifecycle is the
// only code that changes it (and its per-frame lists the places in them).

namespace Engine {

struct LifecycleState {
    bool enabled = true;            // the component's own switch
    bool effectiveEnabled = false;  // woken, enabled, on an active object and not destroyed
    bool woken = false;
    bool started = false;
    bool destroyed = false;
    bool pendingWake = false;  // attached during a construction, wakes when it ends
    // Lifecycle calls of the component under way (nested ones count each), so that destroying
    // it at once from inside one of them is caught.
    int running = 0;
    // Which per-frame calls the concrete type overrides (bits of ComponentLists::Kind).
    unsigned callbacks = 0;
    // Positions in the per-frame lists and the start queue; -1 when absent.
    int listIndex[3] = {-1, -1, -1};
    int startIndex = -1;
};

}  // namespace Engine
