#pragma once
// Base of everything on a canvas that can catch the pointer: pictures, texts and controls.
//
// An object catches the pointer where its rectangle lies when it has an enabled element that
// catches the pointer and no group above it has switched touches off. What it catches goes to
// the nearest control (Selectable) on the object or above it, so a button's label passes its
// touches to the button. Switch catching off for decoration that should let touches through.
#include "engine/core/Component.h"

namespace Engine {

class InterfaceElement : public Component {
  public:
    bool CatchesPointer() const { return catchesPointer_; }
    void SetCatchesPointer(bool catches) { catchesPointer_ = catches; }

  private:
    bool catchesPointer_ = true;
};

}  // namespace Engine
