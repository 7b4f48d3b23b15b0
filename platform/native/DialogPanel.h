#pragma once
// The look of an alert dialog on the desktop: a dimmed backdrop over the whole screen with a
// box holding the title, the message and a row of buttons.
#include <functional>

#include "engine/core/Runtime.h"
#include "platform/native/AlertDialog.h"

namespace Platform::Native {

// Builds the panel as a persistent root object; `onPress` receives the index of the pressed
// button in AlertDialog::Buttons() order.
Engine::SceneObject* BuildDialogPanel(Engine::Runtime& runtime, const AlertDialog& dialog,
                                      std::function<void(size_t)> onPress);

}  // namespace Platform::Native
