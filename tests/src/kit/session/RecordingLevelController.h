/*
 * Turns each forwarded call into a line of text holding its name and arguments, so that a test can
 * check calls, arguments and order with one vector comparison.
 */
#pragma once
// A level controller that records what the game manager forwards to it.
#include <cstdint>
#include <string>
#include <vector>

#include "src/kit/session/LevelController.h"

namespace SessionTest {

class RecordingLevelController : public ZelvoInteractive::Ostrel::Controllers::LevelController {
  public:
    void CheckLevelStatus(int32_t ReasonIndex) override {
        calls.push_back("CheckLevelStatus(" + std::to_string(ReasonIndex) + ")");
    }
    void DayComplete() override { calls.push_back("DayComplete()"); }
    void TaskComplete() override { calls.push_back("TaskComplete()"); }
    void SwitchPlayer(int32_t PlayerIndex, bool DisableCurrentPlayer) override {
        calls.push_back("SwitchPlayer(" + std::to_string(PlayerIndex) + ", " +
                        (DisableCurrentPlayer ? "true" : "false") + ")");
    }

    // Keeps growing until a test clears it; looped cases must do so between rows.
    std::vector<std::string> calls;
};

}  // namespace SessionTest
