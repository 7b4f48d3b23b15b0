/*
 * Turns script text into a list of commands, or into one error and no commands at all. Each
 * trimmed line is split at its first word: that verb picks the kind of command and decides how the
 * rest is read. The helpers report a failure as a cause in words, or "" for success, and the outer
 * loop puts the file name and line number in front. Only form and number ranges are checked here,
 * so a well-formed line may still name a button or scene that does not exist. No state is kept
 * between calls.
 */
#include "apps/game/AutomationScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Game {
namespace {

// '\r' counts as blank, so scripts saved with Windows line ends parse the same. The early return
// matters for an all-blank line: substr from npos would throw.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string FirstWord(const std::string& line, std::string& rest) {
    // `line` must come in trimmed, or a leading blank would yield an empty first word. `rest` must
    // be a different string from `line`, which is read again after `rest` has been written.
    size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) {
        rest.clear();
        return line;
    }
    rest = Trim(line.substr(space));
    return line.substr(0, space);
}

// Splits off the last word; `rest` is what comes before it, trimmed.
std::string LastWord(const std::string& line, std::string& rest) {
    // A lone word counts as the last word and leaves `rest` empty. ParseHold relies on this to
    // notice missing arguments.
    size_t space = line.find_last_of(" \t");
    if (space == std::string::npos) {
        rest.clear();
        return line;
    }
    rest = Trim(line.substr(0, space));
    return line.substr(space + 1);
}

template <class Number>
std::string WholeNumber(Number number) {
    // The cast drops the fraction, so the float limit reads 86400 in a message and not
    // 86400.000000.
    return std::to_string(static_cast<long long>(number));
}

template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    // from_chars ignores the locale and takes neither leading blanks nor a plus sign. It stops
    // quietly at the first character that does not fit, so the check of `end` is what refuses
    // "5s". For floats it accepts "nan" and "inf", which callers have to rule out themselves.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseHoldSeconds(const std::string& text, float& seconds) {
    // NaN fails both comparisons and infinity fails the upper one, so neither needs a test of its
    // own.
    return ParseNumber(text, seconds) && seconds >= 0 && seconds <= kMaxWaitSeconds;
}

// "NAME S" of hold, "NAME X Y S" of pad.
std::string ParseHold(const std::string& rest, ScriptCommand& command) {
    // Words are taken from the right because the control name may hold spaces while the numbers
    // cannot. "Left Stick 0.5 -1 2" gives seconds 2, y -1, x 0.5 and the name "Left Stick". The
    // caller must have set command.kind, which decides how many numbers to take.
    std::string head;
    const std::string seconds = LastWord(rest, head);
    if (command.kind == ScriptCommand::Kind::Pad) {
        std::string name;
        const std::string y = LastWord(head, name);
        const std::string x = LastWord(name, command.name);
        // With a number too few, as in "Stick 1 2", the word "Stick" lands in x and the name stays
        // empty, so the line is refused. X and Y have to be finite but are held to no range.
        if (command.name.empty() || !ParseNumber(x, command.x) || !ParseNumber(y, command.y) ||
            !std::isfinite(command.x) || !std::isfinite(command.y) ||
            !ParseHoldSeconds(seconds, command.seconds))
            return "pad needs a control name, a reading X Y and a number of seconds from 0 to " +
                   WholeNumber(kMaxWaitSeconds);
        return "";
    }
    command.name = head;
    if (head.empty() || !ParseHoldSeconds(seconds, command.seconds))
        return "hold needs a control name and a number of seconds from 0 to " +
               WholeNumber(kMaxWaitSeconds);
    return "";
}

// Fills `command` from one non-empty line; returns the cause of an error, or "".
std::string ParseLine(const std::string& line, ScriptCommand& command) {
    // Verbs are matched exactly, case included. `command` may be partly filled when a cause is
    // returned, so the caller has to drop it then.
    std::string rest;
    std::string verb = FirstWord(line, rest);
    using Kind = ScriptCommand::Kind;
    if (verb == "wait") {
        command.kind = Kind::Wait;
        // The comparisons are false for NaN; infinity is above the limit.
        if (!ParseNumber(rest, command.seconds) ||
            !(command.seconds >= 0 && command.seconds <= kMaxWaitSeconds)) {
            return "wait needs a number of seconds from 0 to " + WholeNumber(kMaxWaitSeconds) +
                   ", not \"" + Abbreviated(rest) + "\"";
        }
    } else if (verb == "frames") {
        command.kind = Kind::Frames;
        // The target is an integer, so "2.5" is refused: parsing stops at the point and leaves
        // text over. A number too large for long long fails in ParseNumber before the limit is
        // compared.
        if (!ParseNumber(rest, command.frames) || command.frames < 0 ||
            command.frames > kMaxFrames) {
            return "frames needs a whole number from 0 to " + WholeNumber(kMaxFrames) + ", not \"" +
                   Abbreviated(rest) + "\"";
        }
    } else if (verb == "press") {
        command.kind = Kind::Press;
        command.name = rest;
        if (rest.empty()) return "press needs the name of a button";
    } else if (verb == "press-dialog") {
        command.kind = Kind::PressDialog;
        command.name = rest;
        if (rest.empty()) return "press-dialog needs the label of a dialog button";
    } else if (verb == "key") {
        command.kind = Kind::Key;
        // The key name is one word and the action is everything after it. "key Left Shift down"
        // therefore gives the action "Shift down" and is refused.
        command.name = FirstWord(rest, command.action);
        if (command.name.empty() ||
            (command.action != "down" && command.action != "up" && command.action != "tap")) {
            return "key needs a key name and down, up or tap";
        }
    } else if (verb == "hold" || verb == "pad") {
        command.kind = verb == "hold" ? Kind::Hold : Kind::Pad;
        return ParseHold(rest, command);
    } else if (verb == "expect-scene") {
        command.kind = Kind::ExpectScene;
        command.name = rest;
        if (rest.empty()) return "expect-scene needs a scene name";
    } else if (verb == "dump") {
        command.kind = Kind::DumpState;
        if (rest != "state") return "the only dump is \"dump state\"";
    } else if (verb == "app-pause") {
        command.kind = Kind::AppPause;
        command.paused = rest == "on";
        if (rest != "on" && rest != "off") return "app-pause needs on or off";
    } else if (verb == "background") {
        command.kind = Kind::Background;
        // Unlike wait, this has no upper limit, only the demand for a finite number.
        if (!ParseNumber(rest, command.seconds) ||
            !(command.seconds >= 0 && std::isfinite(command.seconds))) {
            return "background needs a number of seconds, not \"" + Abbreviated(rest) + "\"";
        }
    } else if (verb == "wait-network") {
        command.kind = Kind::WaitNetwork;
        if (!rest.empty()) return "wait-network takes nothing after it";
    } else if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        command.name = rest;
        if (rest.empty()) return "screenshot needs a file name";
    } else if (verb == "place") {
        command.kind = Kind::Place;
        // The word needs a space on both sides, and the first match wins: "Big Crate at Spawn at
        // Roof" gives the object "Big Crate" and the marker "Spawn at Roof". The 4 added below is
        // the length of " at ".
        const size_t at = rest.find(" at ");
        if (at != std::string::npos) {
            command.name = Trim(rest.substr(0, at));
            command.value = Trim(rest.substr(at + 4));
        }
        if (command.name.empty() || command.value.empty())
            return "place needs an object and a marker: place NAME at MARKER";
    } else if (verb == "save-set") {
        command.kind = Kind::SaveSet;
        // The value is the whole remainder, so JSON with spaces inside stays in one piece. Whether
        // it is valid JSON is not checked here.
        command.name = FirstWord(rest, command.value);
        if (command.name.empty() || command.value.empty())
            return "save-set needs a member of the save record and a value";
    } else if (verb == "watch") {
        command.kind = Kind::Watch;
        command.name = rest;
        if (rest.empty()) return "watch needs the name of a scene object";
    } else if (verb == "quit") {
        command.kind = Kind::Quit;
        if (!rest.empty()) return "quit takes nothing after it";
    } else {
        return "unknown command \"" + Abbreviated(verb) + "\"";
    }
    return "";
}

}  // namespace

// The limit counts bytes, and the dots come on top of it, so a shortened text has at most 83
// bytes.
std::string Abbreviated(std::string_view text) {
    constexpr size_t kShown = 80;
    if (text.size() <= kShown) return std::string(text);
    // text[cut] is the first byte left out. If a three-byte character fills bytes 79 to 81, byte
    // 80 is a continuation byte, so cut moves back to 79 and the whole character is dropped.
    size_t cut = kShown;
    // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

ParsedScript ParseAutomationScript(const std::string& fileName, const std::string& text) {
    ParsedScript parsed;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        std::string line = Trim(raw);
        // '#' starts a comment only at the front of a line. After a command it belongs to the
        // argument.
        if (line.empty() || line[0] == '#') continue;
        // A new command for each line, so no field carries over from the line before.
        ScriptCommand command;
        command.line = number;
        std::string cause = ParseLine(line, command);
        if (!cause.empty()) {
            parsed.error = fileName + ":" + std::to_string(number) + ": " + cause;
            // The lines before the bad one are thrown away too, so a caller cannot run half a
            // script.
            parsed.commands.clear();
            return parsed;
        }
        parsed.commands.push_back(std::move(command));
    }
    return parsed;
}

}  // namespace Game
