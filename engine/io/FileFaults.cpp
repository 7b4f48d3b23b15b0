#include "engine/io/FileFaults.h"

namespace Engine::Files {
namespace {

// Calls left until the fault, per step; 0 is "no fault pending".
int countdown[3] = {0, 0, 0};

}  // namespace

void FailNthCall(FaultStep step, int n) {
    countdown[static_cast<int>(step)] = n > 0 ? n : 0;
}

void ClearFaults() {
    for (int& left : countdown)
        left = 0;
}

bool ShouldFail(FaultStep step) {
    int& left = countdown[static_cast<int>(step)];
    return left > 0 && --left == 0;
}

}  // namespace Engine::Files
