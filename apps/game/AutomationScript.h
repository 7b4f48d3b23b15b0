#pragma once
// Automation scripts drive the game from outside, one command a line:
//   wait S                 advance S seconds of real time
//   frames N               advance N frames
//   press NAME             click the interactable button whose scene object is named NAME
//   key K down|up|tap      a key event (tap: down this frame, up the next)
//   expect-scene NAME      exit with code 3 unless NAME is the active scene
//   dump state             print one line "STATE " + JSON
//   app-pause on|off       the app is paused or resumed (as on losing and regaining focus)
//   background S           pause, move the ad kits' wall clock S seconds on, resume
//   wait-network           advance a frame, then frames until no HTTP request is in flight
//                          (at most 30 s of wall-clock time), so a real server's replies are in
//   quit                   stop the game
// Blank lines and lines starting with '#' are ignored.
#include <string>
#include <vector>

namespace Game {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Press,
        Key,
        ExpectScene,
        DumpState,
        AppPause,
        Background,
        WaitNetwork,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;          // 1-based, for error messages
    float seconds = 0;     // Wait, Background
    bool paused = false;   // AppPause
    long long frames = 0;  // Frames
    std::string name;      // Press, ExpectScene, Key (the key's name)
    std::string action;    // Key: "down", "up" or "tap"
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: cause" for the first bad line; empty when all parsed
};

ParsedScript ParseAutomationScript(const std::string& fileName, const std::string& text);

}  // namespace Game
