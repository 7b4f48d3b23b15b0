#include "apps/game/GameHooks.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Game {

void ConfigureGame(Engine::Runtime& /*runtime*/, const GameOptions& options) {
    if (options.serverUrl) Engine::Log::Info("Product server: " + *options.serverUrl);
}

HarnessHooks MakeHarnessHooks() {
    return HarnessHooks{};
}

}  // namespace Game
