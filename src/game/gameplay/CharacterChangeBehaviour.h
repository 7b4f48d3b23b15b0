#pragma once
// On each hero: the way into the hero menu at the headquarters. Once the missions have
// unlocked hero switching (the save record's NowYouCanChangeYourCharacter), touching the
// headquarters pad (an object tagged "characterChanger", solid or a trigger volume) outside
// the tutorial shows CharacterChangerButton; leaving the pad hides it. Holding the on-screen
// button "CharacterChanger" opens the menu (PanelOn).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CharacterChangeBehaviour : public Engine::Component {
  public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    // ---- authored ----
    // The hero menu, with the hero buttons that call CharacterChangeController.
    ObjectRef CharacterChangerMenu;
    // What holds the "CharacterChanger" button.
    ObjectRef CharacterChangerButton;

    void Update() override;
    void OnContactBegin(const Engine::Contact& contact) override;
    void OnContactEnd(const Engine::Contact& contact) override;
    void OnTriggerBegin(Engine::Collider& other) override;
    void OnTriggerEnd(Engine::Collider& other) override;

    // Shows the hero menu and hides its button; the hero's missions (its MissionsBehaviour)
    // count again from 0, and a hero without one says so in an information line.
    void PanelOn();  // NOLINT(readability-identifier-naming): the game's own name

  private:
    void PadReached(const Engine::SceneObject& other);
    void PadLeft(const Engine::SceneObject& other);
};
