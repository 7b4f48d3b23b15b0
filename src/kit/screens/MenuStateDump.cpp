/*
 * Reads the menu and the tutorial from the running scene and turns their state into JSON without
 * changing either. A missing component gives a null result instead of an object.
 */
#include "src/kit/screens/MenuStateDump.h"

#include "engine/core/Runtime.h"
#include "src/kit/screens/GameTutorial.h"
#include "src/kit/screens/Vrenn_MainMenu.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

nlohmann::ordered_json DumpMenuState(Engine::Runtime& runtime) {
    const auto* menu = runtime.FindObjectOfType<Vrenn_MainMenu>();
    if (!menu) return nullptr;
    nlohmann::ordered_json state;
    state["visibleButtons"] = menu->VisibleButtons();
    state["StartLoadNextScene"] = menu->StartLoadNextScene;
    // The chosen scene is written only once the menu is leaving; until then nextScene does not
    // count as a choice.
    state["nextScene"] = menu->StartLoadNextScene
                             ? nlohmann::ordered_json(Shared::NameOf(menu->nextScene))
                             : nlohmann::ordered_json(nullptr);
    return state;
}

nlohmann::ordered_json DumpTutorialState(Engine::Runtime& runtime) {
    const auto* tutorial = runtime.FindObjectOfType<GameTutorial>();
    if (!tutorial) return nullptr;
    nlohmann::ordered_json state;
    // Runs ahead of "step" during the delay: right after the start count is already 1 while "step"
    // is still null.
    state["count"] = tutorial->count;
    state["instructions"] = tutorial->Instructions.size();
    const std::optional<int32_t> step = tutorial->ShownStep();
    state["step"] = step ? nlohmann::ordered_json(*step) : nlohmann::ordered_json(nullptr);
    // An empty string means a step is showing but has no text; null means no step is showing.
    state["text"] =
        step ? nlohmann::ordered_json(tutorial->ShownText()) : nlohmann::ordered_json(nullptr);
    state["objectiveReported"] = tutorial->ObjectiveReported();
    return state;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
