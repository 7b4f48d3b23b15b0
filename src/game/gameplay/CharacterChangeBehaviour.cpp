/*
 * Turns pad contacts into the visibility of one button, and that button into the open menu. Solid
 * contacts and trigger volumes end in the same two methods, PadReached and PadLeft, while Update
 * polls the button and calls PanelOn. Nothing here remembers being on the pad; the button's own
 * visibility is the only trace.
 */
#include "src/game/gameplay/CharacterChangeBehaviour.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "platform/touch/TouchControls.h"
#include "src/game/gameplay/GameController.h"
#include "src/game/gameplay/MissionsBehaviour.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/level/LevelHelpers.h"

namespace {

using ZelvoInteractive::Ostrel::Controllers::SaveData;
namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;

constexpr const char* kPadTag = "characterChanger";

bool InTutorial() {
    const GameController* game = GameController::Instance();
    return game && game->IsTutorial;
}

// Without a save record, switching counts as locked.
bool SwitchingUnlocked() {
    const std::shared_ptr<SaveData> save = SaveData::Instance();
    return save && save->NowYouCanChangeYourCharacter;
}

}  // namespace

void CharacterChangeBehaviour::Update() {
    const auto& controls = GetRuntime().Service<Platform::Touch::TouchControls>();
    // A press held over several frames can call PanelOn again; it sets the same values each time.
    if (controls.GetAction("CharacterChanger", Platform::Touch::ActionEvent::Held)) PanelOn();
}

void CharacterChangeBehaviour::PanelOn() {
    Helpers::SetActive(CharacterChangerMenu, true);
    Helpers::SetActive(CharacterChangerButton, false);
    if (auto* missions = GetSceneObject().GetComponent<MissionsBehaviour>()) {
        missions->missionCounter = 0;
    } else {
        Engine::Log::Info(
            "CharacterChangeBehaviour: no missions component; no mission count to reset");
    }
}

void CharacterChangeBehaviour::OnContactBegin(const Engine::Contact& contact) {
    PadReached(contact.OtherObject());
}

void CharacterChangeBehaviour::OnContactEnd(const Engine::Contact& contact) {
    PadLeft(contact.OtherObject());
}

void CharacterChangeBehaviour::OnTriggerBegin(Engine::Collider& other) {
    PadReached(other.GetSceneObject());
}

void CharacterChangeBehaviour::OnTriggerEnd(Engine::Collider& other) {
    PadLeft(other.GetSceneObject());
}

void CharacterChangeBehaviour::PadReached(const Engine::SceneObject& other) {
    // Tested only at the moment of contact: an unlock that comes while the hero stands on the pad
    // shows the button at the next touch.
    if (!other.CompareTag(kPadTag) || InTutorial() || !SwitchingUnlocked()) return;
    Helpers::SetActive(CharacterChangerButton, true);
}

void CharacterChangeBehaviour::PadLeft(const Engine::SceneObject& other) {
    // Hiding has no tutorial or unlock condition, so a change of either while on the pad does not
    // keep the button up.
    if (other.CompareTag(kPadTag)) Helpers::SetActive(CharacterChangerButton, false);
}
