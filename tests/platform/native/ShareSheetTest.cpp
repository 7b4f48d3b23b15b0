/*
 * Drives the share sheet's headless form, which is an ordinary alert dialog with a confirm and a
 * cancel button. One helper shows the sheet, presses a button and collects what the completion
 * reports; the tests then compare the result and look in the log, where shared text ends up when
 * there is no clipboard.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialogs.h"
#include "platform/native/ShareSheet.h"

namespace Platform::Native {
namespace {

// The starting values stand for "never completed": zero calls and Unknown, which neither test
// expects.
struct Outcome {
    int calls = 0;
    ShareResult result = ShareResult::Unknown;
    std::optional<std::string> error;
};

// The caller creates the log capture first, so that it covers the whole run and can still be read
// after the runtime here is gone.
Outcome ShareAndPress(const std::string& label, Engine::LogCapture& log) {
    Engine::Runtime runtime;
    Outcome outcome;
    ShareSheet sheet;
    sheet.AddText("Superhero\n Get this game now , It is awesome !");
    sheet.AddUrl("https://example.com/store/superhero");
    sheet.SetCompletion([&](ShareResult result, const std::optional<std::string>& error) {
        ++outcome.calls;
        outcome.result = result;
        outcome.error = error;
    });
    sheet.Show(runtime);
    runtime.Step(1.0f / 60);
    const AlertDialog* open = runtime.Service<AlertDialogs>().Open();
    EXPECT_NE(open, nullptr);
    if (open) {
        EXPECT_EQ(open->Title(), kShareTitle);
        // The player must see the address, and where the text will go, before agreeing to share.
        EXPECT_NE(open->Message().find("https://example.com/store/superhero"), std::string::npos);
        EXPECT_NE(open->Message().find("log"), std::string::npos)
            << "the panel hides where it goes";
    }
    EXPECT_TRUE(runtime.Service<AlertDialogs>().Press(label));
    // The press only closes the panel. Completion and sharing both wait for a later frame, which
    // the advance below provides.
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "shared text")) << "copied before the answer";
    runtime.Advance(0.1f);
    return outcome;
}

TEST(ShareSheet, ConfirmingCompletesWithDoneAndPassesTheTextOn) {
    Engine::LogCapture log;
    const Outcome outcome = ShareAndPress(kShareConfirm, log);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.result, ShareResult::Done);
    EXPECT_FALSE(outcome.error.has_value());
    // Headless: no clipboard, so the text and the address go to the log, together.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "shared text: Superhero\n Get this game now , It is awesome !\n"
                             "https://example.com/store/superhero"));
}

TEST(ShareSheet, DismissingCompletesWithCancelledAndSharesNothing) {
    Engine::LogCapture log;
    const Outcome outcome = ShareAndPress(kShareCancel, log);
    // Dismissing still completes, exactly once, so code waiting for the sheet is not left hanging.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.result, ShareResult::Cancelled);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "shared text"));
}

}  // namespace
}  // namespace Platform::Native
