#pragma once
// Where every answer of the native services is delivered: on the main thread, from the frame
// loop (the update phase), never from inside the call that asked.
//
// An answer posted while answers are being delivered (a dialog callback that opens another
// dialog and presses it at once, a callback that schedules again) waits for the next frame, so
// no callback ever runs inside another. One per runtime.
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/services/PlatformServices.h"

namespace Platform::Native {

class NativeAnswers : public Engine::RuntimeService {
  public:
    explicit NativeAnswers(Engine::Runtime& runtime);

    void Post(std::function<void()> answer);
    // Delivers the answers posted before this call, in the order they were posted.
    void Deliver();
    size_t PendingCount() const { return pending_.size(); }

  private:
    std::vector<std::function<void()>> pending_;
};

inline const bool kNativeAnswersRegistered =
    RegisterPlatformService<NativeAnswers>(PlatformService::NativeAnswers);

}  // namespace Platform::Native
