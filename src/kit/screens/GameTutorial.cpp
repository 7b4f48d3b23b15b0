/*
 * Walks the player through the instructions one step at a time. Start prepares the list and queues
 * the first step; QueueInstruction clears the previous step, picks the next usable one and starts
 * DisplayStep, which shows it after the delay. A click on an instruction's button enters
 * QueueInstruction again, until the steps run out and the objective is reported. The flags
 * pending_ and reported_ keep that cycle from overlapping or restarting.
 */
#include "src/kit/screens/GameTutorial.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "src/kit/session/GameManager.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Settings::VrennSettings;

GameTutorial::GameTutorial() : TimeScale(VrennSettings::GetDefaultTimeScale()) {}

void GameTutorial::Start() {
    SetPanelShown(false);
    // Must run before the next two calls, which read usable_, and before a target is moved, since
    // it records the original parents.
    BindInstructions();
    CheckSteps();
    QueueInstruction();
}

void GameTutorial::BindInstructions() {
    usable_.assign(Instructions.size(), false);
    for (size_t i = 0; i < Instructions.size(); ++i) {
        Tutorial& tutorial = Instructions[i];
        Engine::SceneObject* instruction = tutorial.Instruction.Get();
        Engine::Button* button =
            instruction ? instruction->GetComponentInChildren<Engine::Button>(true) : nullptr;
        if (!button) {
            Engine::Log::Warning("GameTutorial: the instruction with queue id " +
                                 std::to_string(tutorial.QueueID) +
                                 " has no button inside; it is skipped");
        } else {
            usable_[i] = true;
            // The handler tests its reference first, so a click after the tutorial is gone does
            // nothing.
            button->AddClickHandler([self = Engine::Ref<GameTutorial>(this)] {
                if (self) self->QueueInstruction();
            });
        }
        if (instruction) instruction->SetActive(false);
        if (Engine::SceneObject* target = tutorial.TargetObject.Get())
            tutorial.ParentCache = target->Parent();
    }
}

void GameTutorial::CheckSteps() {
    for (const Tutorial& tutorial : Instructions) {
        if (tutorial.QueueID < 1 || tutorial.QueueID > Steps()) {
            Engine::Log::Warning("GameTutorial: the instruction with queue id " +
                                 std::to_string(tutorial.QueueID) +
                                 " matches no step; it is never shown");
        }
    }
    for (int32_t step = 1; step <= Steps(); ++step) {
        if (!HasUsableInstruction(step)) {
            Engine::Log::Warning("GameTutorial: no instruction can be shown for queue id " +
                                 std::to_string(step) + "; that step is skipped");
        }
    }
}

// Finds the index from the element's address, so the argument must be an element of Instructions
// itself, never a copy.
bool GameTutorial::Usable(const Tutorial& tutorial) const {
    const auto index = static_cast<size_t>(&tutorial - Instructions.data());
    return index < usable_.size() && usable_[index];
}

bool GameTutorial::HasUsableInstruction(int32_t step) const {
    for (const Tutorial& tutorial : Instructions) {
        if (tutorial.QueueID == step && Usable(tutorial)) return true;
    }
    return false;
}

void GameTutorial::QueueInstruction() {
    if (pending_ || reported_) return;
    // DisplayStep waits in game time, so the scale has to be restored first; with a TimeScale of 0
    // the delay would never pass.
    GetRuntime().GetTime().timeScale = VrennSettings::GetDefaultTimeScale();
    RestoreTargets();
    SetPanelShown(false);
    shown_.reset();
    // Skips steps that cannot be shown. With three usable instructions of ids 1, 3 and 3, count
    // goes from 1 straight to 3, and the next press reports the objective. An empty list reports
    // it at start.
    do {
        if (count >= Steps()) {
            reported_ = true;
            GameManager::Instance().ObjectiveComplete();
            return;
        }
        ++count;
    } while (!HasUsableInstruction(count));
    // Set before the routine starts, because DisplayStep clears it as its last act.
    pending_ = true;
    StartRoutine(DisplayStep());
}

Engine::Routine GameTutorial::DisplayStep() {
    co_await Engine::WaitSeconds(InstructionDelay);
    SetPanelShown(true);
    GetRuntime().GetTime().timeScale = TimeScale;
    for (const Tutorial& tutorial : Instructions) {
        Engine::SceneObject* instruction = tutorial.Instruction.Get();
        if (!instruction) continue;
        // Instructions that share a queue id show together; the others are hidden, including the
        // previous step's.
        const bool show = tutorial.QueueID == count && Usable(tutorial);
        instruction->SetActive(show);
        if (!show) continue;
        if (Engine::SceneObject* target = tutorial.TargetObject.Get())
            target->SetParent(TutorialPanel.Get());
    }
    shown_ = count;
    pending_ = false;
}

void GameTutorial::RestoreTargets() {
    for (const Tutorial& tutorial : Instructions) {
        Engine::SceneObject* target = tutorial.TargetObject.Get();
        // A target that had no parent has a null ParentCache and goes back to having none.
        if (target && target->Parent() != tutorial.ParentCache.Get())
            target->SetParent(tutorial.ParentCache.Get());
    }
}

void GameTutorial::SetPanelShown(bool shown) {
    if (Engine::SceneObject* panel = TutorialPanel.Get()) panel->SetActive(shown);
}

std::string GameTutorial::ShownText() const {
    if (!shown_) return {};
    for (const Tutorial& tutorial : Instructions) {
        if (tutorial.QueueID != *shown_ || !Usable(tutorial)) continue;
        if (const Engine::SceneObject* instruction = tutorial.Instruction.Get()) {
            // An instruction without a text passes the search on to the next one of the same step.
            if (auto* text = instruction->GetComponentInChildren<Engine::Text>(true))
                return text->GetText();
        }
    }
    return {};
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
