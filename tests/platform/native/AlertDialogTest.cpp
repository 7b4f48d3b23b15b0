/*
 * Exercises modal dialogs end to end inside a headless runtime: a dialog is built, shown, stepped
 * for a frame, pressed and then checked. A press closes the open dialog at once but leaves its
 * callback for a later frame, so the tests press, look at the state, and only then step or
 * advance. Dialogs shown while one is open wait in the AlertDialogs service, which the tests query
 * for the open dialog and the queue length. Most presses go by button name through the interface,
 * so they also prove that the button on screen can be reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/PressButton.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/AlertDialogs.h"

namespace Platform::Native {
namespace {

std::vector<std::string> Labels(const AlertDialog& dialog) {
    std::vector<std::string> labels;
    for (const DialogButton& button : dialog.Buttons())
        labels.push_back(button.label);
    return labels;
}

// The callbacks keep the raw pointer and a copy of the title, so the vector must outlive the last
// frame in which they can run. A press is recorded as title and label, for example "Second/Yes";
// with a null pointer the buttons still close the dialog but record nothing.
AlertDialog MakeDialog(const std::string& title, std::vector<std::string>* pressed = nullptr) {
    AlertDialog dialog;
    dialog.SetTitle(title);
    dialog.SetMessage("message of " + title);
    dialog.AddButton("Yes", [pressed, title] {
        if (pressed) pressed->push_back(title + "/Yes");
    });
    dialog.AddCancelButton("No", [pressed, title] {
        if (pressed) pressed->push_back(title + "/No");
    });
    return dialog;
}

// Clicks through the interface's pointer routing, as a player or the harness would.
bool Click(Engine::Runtime& runtime, const std::string& label) {
    // The reason for a failed press is dropped here; callers only test whether the press landed.
    std::string error;
    return Engine::PressButtonByName(runtime, kDialogButtonPrefix + label, error);
}

// Null when no dialog is open. The tests fetch it again after a press or a step, because the open
// dialog changes underneath them.
const AlertDialog* OpenDialog(Engine::Runtime& runtime) {
    return runtime.Service<AlertDialogs>().Open();
}

TEST(AlertDialog, ButtonsKeepTheirOrderAndTheOneCancelButtonComesLast) {
    Engine::LogCapture log;
    AlertDialog dialog;
    // Added first on purpose: the expected order shows that the cancel button goes last because of
    // its kind, not because of when it was added.
    dialog.AddCancelButton("Cancel");
    dialog.AddButton("Purchase");
    dialog.AddButton("Later");
    EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"Purchase", "Later", "Cancel"}));
    // A second cancel button takes the place of the first and logs a warning, so the dialog still
    // has three buttons rather than four.
    dialog.AddCancelButton("Close");
    EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"Purchase", "Later", "Close"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "already has the cancel button"));

    Engine::Runtime runtime;
    dialog.Show(runtime);
    runtime.Step(1.0f / 60);
    // The same three labels must also exist as scene objects, found by prefix plus label; the
    // replaced "Cancel" must have left none behind.
    for (const char* label : {"Purchase", "Later", "Close"}) {
        EXPECT_NE(runtime.Find(std::string(kDialogButtonPrefix) + label), nullptr) << label;
    }
    EXPECT_EQ(runtime.Find("Dialog:Cancel"), nullptr);
}

TEST(AlertDialog, APressClosesTheDialogFirstAndRunsTheCallbackOnceFromTheFrameLoop) {
    Engine::Runtime runtime;
    int calls = 0;
    bool closedWhenCalled = false;
    AlertDialog dialog;
    dialog.SetTitle("Purchase Failed");
    dialog.AddCancelButton("Ok", [&] {
        ++calls;
        // Checks both the service and the scene, since a dialog could be forgotten by one and
        // still be present in the other. The value is stored and tested later because the callback
        // runs inside the frame loop.
        closedWhenCalled = OpenDialog(runtime) == nullptr && runtime.Find("Dialog:Ok") == nullptr;
    });
    dialog.Show(runtime);
    runtime.Step(1.0f / 60);
    ASSERT_NE(OpenDialog(runtime), nullptr);

    ASSERT_TRUE(Click(runtime, "Ok"));
    EXPECT_EQ(calls, 0) << "the callback ran inside the click";
    EXPECT_EQ(OpenDialog(runtime), nullptr);
    // The press fails because the button is gone, which is what keeps a quick double click from
    // queuing the callback twice.
    EXPECT_FALSE(Click(runtime, "Ok")) << "a closed dialog took a second press";
    // Half a second spans many frames, so a callback that ran again on a later frame would push
    // the count above 1.
    runtime.Advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closedWhenCalled);
}

TEST(AlertDialog, ASecondDialogQueuesBehindTheOpenOneAndCallbacksQueueBehindBoth) {
    Engine::Runtime runtime;
    std::vector<std::string> pressed;
    AlertDialog first = MakeDialog("First", &pressed);
    // Its "Yes" opens a third dialog, which must wait behind the second one already queued.
    first.AddButton("More", [&] { MakeDialog("Third", &pressed).Show(runtime); });
    first.Show(runtime);
    MakeDialog("Second", &pressed).Show(runtime);
    runtime.Step(1.0f / 60);
    ASSERT_NE(OpenDialog(runtime), nullptr);
    EXPECT_EQ(OpenDialog(runtime)->Title(), "First");
    // The open dialog is not counted as queued: two were shown, one is open and one waits.
    EXPECT_EQ(runtime.Service<AlertDialogs>().QueuedCount(), 1u);

    // "Second" was queued before this press and "Third" is shown only when the callback runs, so
    // "Second" must open next.
    ASSERT_TRUE(Click(runtime, "More"));
    runtime.Step(1.0f / 60);
    ASSERT_NE(OpenDialog(runtime), nullptr);
    EXPECT_EQ(OpenDialog(runtime)->Title(), "Second");
    ASSERT_TRUE(Click(runtime, "Yes"));
    runtime.Step(1.0f / 60);
    ASSERT_NE(OpenDialog(runtime), nullptr);
    EXPECT_EQ(OpenDialog(runtime)->Title(), "Third");
    // Presses by label on the service itself, without the pointer route that Click takes; the
    // result must be the same.
    ASSERT_TRUE(runtime.Service<AlertDialogs>().Press("No"));
    runtime.Step(1.0f / 60);
    EXPECT_EQ(OpenDialog(runtime), nullptr);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Second/Yes", "Third/No"}));
}

TEST(AlertDialog, ACallbackThatOpensAnotherDialogOpensItAfterTheFirstHasClosed) {
    Engine::Runtime runtime;
    std::vector<std::string> pressed;
    AlertDialog confirm;
    confirm.SetTitle("Confirm your purchase");
    confirm.AddButton("Purchase", [&] {
        pressed.push_back("Purchase");
        // Shown from inside a callback, when the first dialog is already closed, so nothing blocks
        // it and it is open after the same step.
        MakeDialog("Item Purchased", &pressed).Show(runtime);
    });
    confirm.AddCancelButton("Cancel");
    confirm.Show(runtime);
    runtime.Step(1.0f / 60);
    ASSERT_TRUE(Click(runtime, "Purchase"));
    runtime.Step(1.0f / 60);
    ASSERT_NE(OpenDialog(runtime), nullptr);
    EXPECT_EQ(OpenDialog(runtime)->Title(), "Item Purchased");
    runtime.Step(1.0f / 60);
    ASSERT_TRUE(Click(runtime, "Yes"));
    runtime.Step(1.0f / 60);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Purchase", "Item Purchased/Yes"}));
}

TEST(AlertDialog, ACallbackWhoseOwnerWasDestroyedIsDropped) {
    Engine::Runtime runtime;
    Engine::SceneObject* screen = runtime.CreateObject("StoreScreen");
    int ownedCalls = 0;
    int unownedCalls = 0;
    AlertDialog dialog;
    // The braces pair the callback with an owning object; the other dialog's callback below has no
    // owner and so nothing that could cancel it.
    dialog.AddButton("Purchase", {screen, [&] { ++ownedCalls; }});
    dialog.Show(runtime);
    AlertDialog other;
    other.AddButton("Purchase", [&] { ++unownedCalls; });
    other.Show(runtime);
    runtime.Step(1.0f / 60);

    // The screen leaves after the press, before the answer arrives.
    ASSERT_TRUE(Click(runtime, "Purchase"));
    // This must come between the press and the next frame: the callback is then already waiting,
    // and the owner is checked when it is due to run.
    runtime.DestroyNow(screen);
    runtime.Advance(0.1f);
    EXPECT_EQ(ownedCalls, 0);
    // Both dialogs have a button of this name. The first closed on its press, so this click
    // reaches the second one.
    ASSERT_TRUE(Click(runtime, "Purchase"));
    runtime.Advance(0.1f);
    EXPECT_EQ(unownedCalls, 1);
    EXPECT_EQ(OpenDialog(runtime), nullptr) << "a dropped callback stalled the queue";
}

TEST(AlertDialog, TheModalBackdropKeepsTouchesFromTheScreenBeneath) {
    Engine::Runtime runtime;
    MakeDialog("Uhh Ohh !").Show(runtime);
    runtime.Step(1.0f / 60);
    Engine::SceneObject* panel = runtime.Find("AlertDialog");
    ASSERT_NE(panel, nullptr);
    // The backdrop covers the whole screen: whatever lies under a corner, the dialog takes it.
    const Engine::PointerHit hit = runtime.Service<Engine::InterfaceSystem>().HitTest({5, 5});
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->Name(), "Backdrop");
}

}  // namespace
}  // namespace Platform::Native
