#include "platform/native/NativeAnswers.h"

#include <utility>

namespace Platform::Native {

NativeAnswers::NativeAnswers(Engine::Runtime& runtime) {
    runtime.AddPhaseHook(Engine::FramePhase::Update, [this] { Deliver(); });
}

void NativeAnswers::Post(std::function<void()> answer) {
    pending_.push_back(std::move(answer));
}

void NativeAnswers::Deliver() {
    // Taken out first: whatever the answers post lands in the emptied list for the next frame.
    std::vector<std::function<void()>> due = std::exchange(pending_, {});
    for (const std::function<void()>& answer : due)
        answer();
}

}  // namespace Platform::Native
