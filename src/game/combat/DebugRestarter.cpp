#include "src/game/combat/DebugRestarter.h"

#include <string>

#include "engine/core/Runtime.h"

void DebugRestarter::OnRestart() {
    Engine::SceneManager& scenes = GetRuntime().Scenes();
    // The scene's name stands for its build index: scenes are registered by name.
    const std::string open = scenes.ActiveSceneName();
    scenes.LoadAsync(open);
}
