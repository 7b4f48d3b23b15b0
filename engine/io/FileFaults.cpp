/*
 * Keeps one countdown per FaultStep, set by tests and stepped by the file operations.
 */
#include "engine/io/FileFaults.h"

#include <cerrno>

namespace Engine::Files {
namespace {

// Must cover the number of FaultStep values, since they index the array directly.
constexpr int kSteps = 4;

struct PendingFault {
    int callsLeft = 0;  // 0 is "no fault pending"
    int error = EIO;
};

PendingFault pending[kSteps];

}  // namespace

void FailNthCall(FaultStep step, int n, int error) {
    pending[static_cast<int>(step)] = {n > 0 ? n : 0, error != 0 ? error : EIO};
}

void ClearFaults() {
    for (PendingFault& fault : pending)
        fault = {};
}

int InjectedFault(FaultStep step) {
    PendingFault& fault = pending[static_cast<int>(step)];
    // Armed with 2: the first call leaves 1 and passes, the second reaches 0 and fails.
    if (fault.callsLeft <= 0 || --fault.callsLeft > 0) return 0;
    return fault.error;
}

}  // namespace Engine::Files
