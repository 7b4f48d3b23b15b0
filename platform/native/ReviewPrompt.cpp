/*
 * Logs a review request and, in a windowed session only, shows a dialog whose one button carries
 * no callback, so the caller learns nothing of the outcome.
 */
#include "platform/native/ReviewPrompt.h"

#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/Desktop.h"

namespace Platform::Native {

void RequestReview(Engine::Runtime& runtime) {
    Engine::Log::Info("In-app review requested");
    if (!WindowedSession()) return;
    AlertDialog dialog;
    dialog.SetTitle("Enjoying the game?");
    dialog.SetMessage("The store would ask for your rating here.");
    dialog.AddCancelButton(kReviewClose);
    dialog.Show(runtime);
}

}  // namespace Platform::Native
