#pragma once
// The missions of the play scenes, beside the gameplay controller. The city ("GamePlayScene")
// gets the missions component with each hero's list (the flying hero's seven, the sword and
// magnet heroes' five, each ending with its boss mission), three mission triggers, and the brief
// panel whose "OffPanel" button closes it. The tutorial ("GamePlayTutorial") gets the
// step-by-step text panel (its "ClosePanel" button hides it) and turns the gameplay
// controller's objective triggers into highlighted objectives: the first wakes three enemies,
// the second three more, and the level's objectives are the tutorial's five reports. Every hero
// reacts to both kinds of trigger.
//
// The enemies are figures the missions place and hide; they fall to the enemy components that
// count their deaths through the gameplay controller.
#include "engine/core/Runtime.h"
#include "src/game/gameplay/GameController.h"
#include "src/kit/session/level/Vrenn_GameController.h"

namespace Content::Gameplay {

// The missions or, in the tutorial scene, the mission tutorial, by the controller's IsTutorial.
// The tutorial's level objectives become the tutorial's own (see MissionsContent.cpp).
void BuildMissionContent(Engine::Runtime& runtime,
                         ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController& level,
                         GameController& game);

}  // namespace Content::Gameplay
