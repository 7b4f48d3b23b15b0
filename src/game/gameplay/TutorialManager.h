#pragma once
// The tutorial scene's step-by-step text panel. Each step has a text, and may show a control it
// teaches and a pointer to it; the world's highlighted objectives, the kill counter and the
// controls themselves complete the steps. While a step is on the panel the session counts as
// paused (the level timer stops) though the world runs on.
//
// Scene-wide, one of its kind; reached through the shared instance:
//
//     if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->ObjectiveCompleted(0);
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Text.h"

// One step of the tutorial.
struct Tutorials {
    std::string Texts;
    // Shown with the step, for instance the control it teaches; may be absent.
    Engine::Ref<Engine::SceneObject> Button;
    // Shown with the step and hidden when it is completed; may be absent.
    Engine::Ref<Engine::SceneObject> Pointer;
};

class TutorialManager : public Engine::Component {
  public:
    static Engine::Ref<TutorialManager> instance;
    static TutorialManager* Instance() { return instance.Get(); }

    // The first step shows this long after the tutorial scene starts.
    static constexpr float kFirstStepDelay = 3;
    // No new step shows once this many of the level's objectives are complete.
    static constexpr int32_t kLastObjective = 4;

    // ---- authored ----
    Engine::Ref<Engine::SceneObject> Panel;
    Engine::Ref<Engine::Text> Text;
    std::vector<Tutorials> TutorialTexts;

    // ---- run-time state ----
    // The current step.
    int32_t index = 0;

    // Publishes the shared instance.
    void Wake() override;
    // In the tutorial scene, the first step after kFirstStepDelay seconds.
    void Start() override;

    // Shows the current step after `value` seconds of game time.
    Engine::Routine UpdateTutorialText(float value);
    // Completes the current step and shows the next after `value` seconds; the last step stays
    // the current one.
    void ObjectiveCompleted(float value);
    // Hides the panel and lets the session run on at the default time scale.
    void ClosePanel();

  private:
    static Engine::Routine ShowStepAfter(Engine::Ref<TutorialManager> self, float value);
    void ShowStep();
    const Tutorials* Current() const;
};
