// The scene "NativeDialogCheck": one button that opens a two-button alert dialog, so scripts
// and tests check the native dialogs from outside the game's own screens.
#include "content/registry/ContentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"

namespace Content {
namespace {

// A component rather than a free function, so that the dialog's callbacks and the button's handler
// have an object to be tied to.
class NativeDialogCheck : public Engine::Component {
  public:
    // The dialog is a local and ends with this call, so the callbacks name this component, not the
    // dialog, as their owner. Title, message and both buttons are set before Show.
    void OpenDialog() {
        Platform::Native::AlertDialog dialog;
        dialog.SetTitle("Dialog check");
        dialog.SetMessage("Close this dialog?");
        // The log line is the one trace an answer leaves here, so a check from outside has to look
        // for this text.
        dialog.AddButton("Ok", {this, [] { Engine::Log::Info("Dialog check: Ok"); }});
        dialog.AddCancelButton("Cancel", {this, [] { Engine::Log::Info("Dialog check: Cancel"); }});
        dialog.Show(GetRuntime());
    }
};

void BuildScene(Engine::Runtime& runtime) {
    Engine::SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* check = canvas->AddComponent<NativeDialogCheck>();
    Engine::SceneObject* button = runtime.CreateObject("OpenDialog", canvas);
    button->AddComponent<Engine::InterfaceRect>()->Place({0.5f, 0.5f}, {0, 0}, {400, 120});
    button->AddComponent<Engine::Picture>()->SetColor({0.2f, 0.45f, 0.85f, 1});
    // The handler keeps a Ref and tests it, so a click after the component has gone does nothing.
    button->AddComponent<Engine::Button>()->AddClickHandler(
        [check = Engine::Ref<NativeDialogCheck>(check)] {
            if (check) check->OpenDialog();
        });
    Engine::SceneObject* label = runtime.CreateObject("Label", button);
    label->AddComponent<Engine::InterfaceRect>();
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText("Open dialog");
    // Lets a press on the caption reach the button beneath.
    text->SetCatchesPointer(false);
}

void RegisterNativeDialogCheck(Engine::Runtime& runtime) {
    // The scene is registered under a plain string, so whatever opens it must use exactly this
    // name.
    runtime.Scenes().Register("NativeDialogCheck", &BuildScene);
}

const AutoRegister registration(&RegisterNativeDialogCheck);

}  // namespace
}  // namespace Content
