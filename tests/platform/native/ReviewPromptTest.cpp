#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialogs.h"
#include "platform/native/ReviewPrompt.h"

namespace Platform::Native {
namespace {

TEST(ReviewPrompt, AHeadlessRequestIsLoggedAndShowsNothingToClose) {
    Engine::LogCapture log;
    Engine::Runtime runtime;
    RequestReview(runtime);
    runtime.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "In-app review requested"));
    // Nobody is at a headless run's screen; a panel there would wait for ever.
    EXPECT_EQ(runtime.Service<AlertDialogs>().Open(), nullptr);
}

}  // namespace
}  // namespace Platform::Native
