#pragma once
// Automation scripts drive the game from outside, one command a line:
//   wait S                 advance S seconds of real time
//   frames N               advance N frames
//   press NAME             click the interactable button whose scene object is named NAME
//   press-dialog LABEL     press the open alert dialog's button labelled LABEL
//   key K down|up|tap      a key event (tap: down this frame, up the next)
//   hold NAME S            hold the touch control NAME down for S seconds, then lift
//   pad NAME X Y S         hold the stick or pad NAME at the reading X, Y for S seconds
//   expect-scene NAME      exit with code 3 unless NAME is the active scene
//   dump state             print one line "STATE " + JSON
//   app-pause on|off       the app is paused or resumed (as on losing and regaining focus)
//   background S           pause, move the ad kits' wall clock S seconds on, resume
//   wait-network           advance a frame, then frames until no HTTP request is in flight
//                          (at most 30 s of wall-clock time), so a real server's replies are in
//   quit                   stop the game
//   screenshot FILE        write a PNG of the last drawn frame (needs drawn frames: a window
//                          or --render offscreen)
//   place NAME at MARKER   move the scene object NAME (and its body, stopped) onto the pose of
//                          the scene object MARKER; names may hold spaces, the first word "at"
//                          ends NAME
//   save-set FIELD VALUE   set the save record's member FIELD to VALUE (JSON: 500, true,
//                          [{"isUnlocked": true}]) and save it with a fresh hash
//   watch NAME             every later "dump state" describes the scene object NAME under
//                          "objects" (position, active, animator state; null while absent)
// Blank lines and lines starting with '#' are ignored. Waits and frame counts outside the
// limits below are refused as errors, so that no script line can run for ever.
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// A day of real time.
inline constexpr float kMaxWaitSeconds = 86400;
// A day of frames at 100 frames a second.
inline constexpr long long kMaxFrames = 8'640'000;

// Script text quoted in a message: at most 80 characters, the rest replaced by "...", so that a
// huge line never floods the output. Cut on a character boundary of UTF-8 text.
std::string Abbreviated(std::string_view text);

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Press,
        PressDialog,
        Key,
        ExpectScene,
        DumpState,
        AppPause,
        Background,
        WaitNetwork,
        Quit,
        Screenshot,
        Place,
        SaveSet,
        Watch,
        Hold,
        Pad
    };
    Kind kind = Kind::Quit;
    int line = 0;          // 1-based, for error messages
    float seconds = 0;     // Wait, Background, Hold, Pad
    float x = 0, y = 0;    // Pad: the reading
    bool paused = false;   // AppPause
    long long frames = 0;  // Frames
    // Press, PressDialog, ExpectScene, Key (the key's name), Screenshot (the file), Place and
    // Watch (the object), SaveSet (the member), Hold and Pad (the control)
    std::string name;
    std::string action;  // Key: "down", "up" or "tap"
    std::string value;   // Place: the marker; SaveSet: the value's JSON text
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: cause" for the first bad line; empty when all parsed
};

ParsedScript ParseAutomationScript(const std::string& fileName, const std::string& text);

}  // namespace Game
