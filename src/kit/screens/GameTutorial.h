#pragma once
// A scripted tutorial: a fixed list of instructions in a gameplay scene. Each instruction is a
// small panel with a button that points at one element of the interface (its target). While
// an instruction shows, the tutorial panel covers the screen and the target is lifted above it
// (made a child of the panel), and the global time scale is TimeScale; the instruction's button
// puts the targets back, restores the project's default time scale and, after InstructionDelay
// seconds of game time, shows the next one. After the last button the tutorial reports one
// completed objective to the game manager, so a level can use it as its first objective.
//
// Steps are numbered 1, 2, 3 ... by their instructions' QueueID. Authoring faults are found at
// start, each warned about once, and their steps skipped, since the tutorial would otherwise
// wait for a button that never shows: a step number that no instruction has, and an instruction
// with no button inside. Presses while the next instruction is pending are ignored.
//
// The tutorial runs once per scene load (count only grows). Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class GameTutorial : public Engine::Component {
  public:
    struct Tutorial {
        // The step it belongs to, counted from 1.
        int32_t QueueID = 0;
        // The instruction panel; its first button (searched in its children) moves on.
        Engine::Ref<Engine::SceneObject> Instruction;
        // The interface element lifted above the tutorial panel while the instruction shows.
        Engine::Ref<Engine::SceneObject> TargetObject;
        // The target's own parent, remembered at start.
        Engine::Ref<Engine::SceneObject> ParentCache;
    };

    GameTutorial();

    // Seconds of game time before each instruction shows.
    float InstructionDelay = 1;
    // The global time scale while an instruction shows; the project's default at creation.
    float TimeScale = 1;
    std::vector<Tutorial> Instructions;
    // The covering panel; targets are placed under it while shown.
    Engine::Ref<Engine::SceneObject> TutorialPanel;
    // Steps started so far.
    int32_t count = 0;

    void Start() override;
    // Moves on to the next instruction; bound to every instruction's button at start.
    void QueueInstruction();

    // ---- for the state dump ----
    // The step whose instruction shows, if one does.
    std::optional<int32_t> ShownStep() const { return shown_; }
    // The shown instruction's first text, empty when none shows or it has none.
    std::string ShownText() const;
    bool ObjectiveReported() const { return reported_; }

  private:
    Engine::Routine DisplayStep();
    void BindInstructions();
    // Warns about every step number from 1 to the number of instructions that no usable
    // instruction has, and every instruction whose queue id is outside those steps.
    void CheckSteps();
    bool Usable(const Tutorial& tutorial) const;
    bool HasUsableInstruction(int32_t step) const;
    void RestoreTargets();
    void SetPanelShown(bool shown);
    int32_t Steps() const { return static_cast<int32_t>(Instructions.size()); }

    std::vector<bool> usable_;
    bool pending_ = false;
    bool reported_ = false;
    std::optional<int32_t> shown_;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
