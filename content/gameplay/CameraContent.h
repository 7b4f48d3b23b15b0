#pragma once
// The play scenes' camera steering and hero switch, beside the gameplay controller: camera
// shake, field of view and follow pauses (RigShakeCamera) and the look pad's turning
// (RigCameraLook) on the follow camera rig; the headquarters pad (tagged "characterChanger")
// next to the spawn point; on every hero the way into the hero menu; and the hero menu itself
// ("CharacterChangerMenu", over the kit's interface) with one button per hero
// ("CharacterSelection0" to "CharacterSelection2").
//
// The scenes hold no TimeManager: its recovery would lift the pause menu's and the end
// panels' lowered time scales.
#include "engine/core/Runtime.h"
#include "src/game/gameplay/GameController.h"

namespace Content::Gameplay {

void BuildCameraAndHeroSwitch(Engine::Runtime& runtime, GameController& game);

}  // namespace Content::Gameplay
