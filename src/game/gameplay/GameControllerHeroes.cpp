// The gameplay controller's hero set-ups (normal and tutorial) and the end of a melee fight
// sequence.
#include <array>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "platform/movement/MovementController.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/gameplay/GameController.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/level/LevelHelpers.h"

namespace {

using ZelvoInteractive::Ostrel::Controllers::SaveData;
namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;
using Control = GameController::ObjectRef GameController::*;

// What a selection number sets up.
struct HeroSlot {
    // Pointers to members, not to objects: each is resolved with this->* on the controller at
    // hand, so one constant table serves whatever controller runs.
    bool GameController::*flag;
    const char* displayName;
    Control hero;
    Control lookAt;
    Control portrait;
    // Shown by the normal set-up and by the tutorial's.
    std::vector<Control> controls;
    // Need not match the normal list: the sword hero's gains FightSequence and loses jumpButton,
    // the magnet hero's loses crossHair, and the flying hero's is empty, so its tutorial starts
    // with no hero control shown.
    std::vector<Control> tutorialControls;
};

using C = GameController;

// Indexed by selection number.
const std::array<HeroSlot, 3>& HeroSlots() {
    // Built on the first call and never copied: SlotOf hands out pointers into this array, and
    // callers find the chosen entry by comparing addresses. The saved selection number is the
    // position here, so reordering entries would change which hero an existing save brings up.
    static const std::array<HeroSlot, 3> slots{{
        {&C::isAerion,
         "Flying Hero",
         &C::aerion,
         &C::AerionLookat,
         &C::aerionImage,
         {&C::FlyButton, &C::SprintButton, &C::AimButton, &C::AutoTargetingButton,
          &C::AerionMelleButton},
         {}},
        {&C::isKatanor,
         "Stealth Master",
         &C::katanor,
         &C::katanorLookat,
         &C::katanorImage,
         {&C::swordAttackButton, &C::SprintButton, &C::RadiusPunch, &C::jumpButton},
         {&C::swordAttackButton, &C::SprintButton, &C::FightSequence, &C::RadiusPunch}},
        {&C::isFerrano,
         "Magnet Girl",
         &C::Ferrano,
         &C::FerranoLookat,
         &C::FerranoImage,
         {&C::crossHair, &C::FlyButton, &C::MagneticField, &C::PickupMetalObjectsButton,
          &C::FerranoFireball},
         {&C::FlyButton, &C::MagneticField, &C::PickupMetalObjectsButton, &C::FerranoFireball}},
    }};
    return slots;
}

// Null for a number outside the table: 0 to 2 give an entry, -1 and 3 do not. The sign is tested
// before the cast to size_t, which would turn -1 into a huge index.
const HeroSlot* SlotOf(int32_t selection) {
    if (selection < 0 || selection >= static_cast<int32_t>(HeroSlots().size())) return nullptr;
    return &HeroSlots()[static_cast<size_t>(selection)];
}

// Without a save record the answer is -1, which SlotOf rejects, so callers need no separate check.
int32_t SelectedHero() {
    const std::shared_ptr<SaveData> save = SaveData::Instance();
    return save ? save->SuperheroSelectionNumber : -1;
}

}  // namespace

void GameController::HideAll(std::initializer_list<ObjectRef GameController::*> controls) {
    for (Control control : controls)
        Helpers::SetActive(this->*control, false);
}

void GameController::ShowAll(const std::vector<ObjectRef GameController::*>& controls) {
    for (Control control : controls)
        Helpers::SetActive(this->*control, true);
}

// Shared by both set-ups. An unknown selection returns false before any hero, spawn position or
// camera target is touched.
bool GameController::PlaceSelectedHero(int32_t selection) {
    const HeroSlot* chosen = SlotOf(selection);
    if (!chosen) return false;
    // Walks every entry, so the two heroes not chosen are switched off in the same pass.
    for (const HeroSlot& slot : HeroSlots())
        Helpers::SetActive(this->*slot.hero, &slot == chosen);
    const ObjectRef& hero = this->*chosen->hero;
    Helpers::Place(hero, CharacterSpawnPoint);
    if (followCamera) {
        followCamera->follow = hero;
        followCamera->lookAt = this->*chosen->lookAt;
    }
    return true;
}

// Hides every listed control and portrait first, then shows the chosen hero's, because the lists
// overlap: SprintButton belongs to two heroes. With no valid selection everything listed stays
// hidden and the hero flags keep their values.
void GameController::setupController() {
    if (followCamera) followCamera->priority = 1;
    HideAll({&C::FlyButton,           &C::jumpButton,
             &C::SprintButton,        &C::SuperheroLanding,
             &C::AimButton,           &C::FightSequence,
             &C::swordAttackButton,   &C::startMelle,
             &C::SwordAttack,         &C::RadiusPunch,
             &C::MagneticField,       &C::AutoTargetingButton,
             &C::AerionMelleButton,   &C::PickupMetalObjectsButton,
             &C::FerranoFireball,     &C::aerionImage,
             &C::katanorImage,        &C::FerranoImage,
             &C::characterSelections, &C::crossHair});
    const int32_t selection = SelectedHero();
    const HeroSlot* chosen = SlotOf(selection);
    if (!chosen) return;
    // All three flags are written, so at most one is true afterwards: selection 1 sets isKatanor
    // and clears the other two.
    for (const HeroSlot& slot : HeroSlots())
        this->*slot.flag = &slot == chosen;
    Helpers::SetText(NamesText, chosen->displayName);
    Helpers::SetActive(this->*chosen->portrait, true);
    ShowAll(chosen->controls);
    // The result can be ignored, since the same selection has already found its entry above.
    PlaceSelectedHero(selection);
    if (navigationSystem) navigationSystem->player = this->*chosen->hero;
}

// Differs from setupController in also hiding Joystick and touchpad, which it does not show again,
// and in leaving the hero flags, name label, portraits and navigation target alone.
void GameController::TutorialControlls() {
    if (followCamera) followCamera->priority = 1;
    HideAll({&C::Joystick, &C::FlyButton, &C::SprintButton, &C::SuperheroLanding, &C::AimButton,
             &C::FightSequence, &C::jumpButton, &C::swordAttackButton, &C::startMelle,
             &C::SwordAttack, &C::RadiusPunch, &C::MagneticField, &C::AutoTargetingButton,
             &C::AerionMelleButton, &C::PickupMetalObjectsButton, &C::FerranoFireball, &C::touchpad,
             &C::characterSelections});
    const int32_t selection = SelectedHero();
    // This return also guards the next line, where SlotOf is dereferenced without a test.
    if (!PlaceSelectedHero(selection)) return;
    ShowAll(SlotOf(selection)->tutorialControls);
}

// The flags pick the hero, and the object is tested as well because it is passed on by reference.
// The magnet hero has no branch.
void GameController::ResetPlayerSequenceFight() {
    if (isAerion && aerion) EndFightFor(*aerion);
    if (isKatanor && katanor) EndFightFor(*katanor);
}

// Hands control from the fight back to ordinary movement. Each component and the detector child is
// looked up afresh and skipped when absent, so a hero lacking one still gets the remaining steps.
void GameController::EndFightFor(Engine::SceneObject& hero) {
    if (auto* movement = hero.GetComponent<Platform::Movement::MovementController>())
        movement->SetEnabled(true);
    if (auto* combat = hero.GetComponent<CombatScript>()) combat->SetEnabled(false);
    if (Engine::SceneObject* detector = hero.FindChild("enemy_detector"))
        detector->SetActive(false);
    Helpers::SetActive(FightSequence, false);
    if (auto* body = hero.GetComponent<Engine::PhysicsBody>())
        body->SetConstraints(Engine::BodyConstraints::FreezeRotation);
}
