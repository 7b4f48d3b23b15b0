#pragma once
// The gameplay scene's interface: the HUD (timer, objective, pause and settings buttons), each
// hero's controls group, the demo buttons that report progress by hand, and the panels of the
// level controller (briefing, pause screen, level complete, level failed, game complete,
// rewards, reason). Every button's object is named after the handler it calls; where several
// buttons call one handler, a suffix names the panel they sit on.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/interface/InterfaceGroup.h"
#include "src/kit/session/Vrenn_Demo.h"
#include "src/kit/session/level/Vrenn_GameController.h"

namespace Content::GamePlayKit {

using ZelvoInteractive::Ostrel::Controllers::GamePlayUI;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_Demo;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController;

// Room for the reward lines of any level of the scene.
inline constexpr int kRewardTextCount = 3;

struct GamePlayInterface {
    GamePlayUI references;
    // One per hero name, in order.
    std::vector<Engine::Ref<Engine::InterfaceGroup>> heroControls;
};

GamePlayInterface BuildGamePlayInterface(Engine::Runtime& runtime,
                                         Engine::Ref<Vrenn_GameController> controller,
                                         Engine::Ref<Vrenn_Demo> demo,
                                         const std::vector<std::string>& heroNames);

}  // namespace Content::GamePlayKit
