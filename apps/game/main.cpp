// superhero: the game. See the README for the options and the automation script.
#include <iostream>
#include <string>
#include <vector>

#include "apps/game/GameApp.h"
#include "apps/game/ScriptRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Game::ParsedOptions parsed = Game::ParseGameOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "superhero: " << parsed.error << "\n" << Game::GameUsage();
        return Game::ExitScriptError;
    }
    return Game::RunGame(parsed.options, std::cout, std::cerr);
}
