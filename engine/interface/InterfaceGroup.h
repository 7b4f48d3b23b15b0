#pragma once
// Switches for a whole branch of an interface tree: its opacity, whether its controls can be
// used, and whether its elements catch touches at all.
//
// Groups nest: opacities multiply, and a branch is interactable (or catches touches) only when
// every enabled group on the way up says so. A disabled group has no effect.
//
// Opacity is only how the branch looks: an invisible group that still catches touches keeps
// blocking whatever lies beneath it, which is how an invisible shield is made. To let touches
// through, switch catching touches off.
#include "engine/core/Component.h"

namespace Engine {

class InterfaceGroup : public Component {
  public:
    float Opacity() const { return opacity_; }
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    void SetOpacity(float opacity);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool CatchesTouches() const { return catchesTouches_; }
    void SetCatchesTouches(bool catchesTouches) { catchesTouches_ = catchesTouches; }

  private:
    float opacity_ = 1;
    bool interactable_ = true;
    bool catchesTouches_ = true;
};

// What the enabled groups on an object and its ancestors add up to.
struct GroupState {
    float opacity = 1;
    bool interactable = true;
    bool catchesTouches = true;

    // The state below an object, given the state above it.
    GroupState Below(const SceneObject& object) const;
};

// The combined state of every enabled group on `object` and above it.
GroupState GroupStateOf(const SceneObject& object);

}  // namespace Engine
