/*
 * Reads control binding tables from JSON and keeps one binding per control name, with buttons and
 * axes in separate lists. Merge parses the text into plain entries of strings, has Reader turn the
 * names into keys and sticks, and stores the results with Put. Merging again lays the new table
 * over the old, so the order of the calls decides which entry wins. A bad name costs just that key
 * or stick, while text that cannot be read leaves both lists as they were.
 */
#include "platform/touch/ControlBindings.h"

#include <algorithm>
#include <cmath>

#include "engine/io/JsonRecord.h"
#include "engine/log/Log.h"

namespace Platform::Touch {
namespace {

using Engine::Key;

// The table as it is written; turned into keys once, when it is read.
struct ButtonEntry {
    std::string Control;
    std::vector<std::string> Keys;
    template <class V>
    void VisitFields(V& v) {
        v("Control", Control);
        v("Keys", Keys);
    }
};

struct AxesEntry {
    std::string Control;
    std::vector<std::string> Left, Right, Down, Up;
    std::string GamepadStick;
    // An omitted scale keeps the value set here, while a non-finite one falls back to the default
    // in AxesBinding. Change both together, or the two cases will give different results.
    float GamepadScale = 1;
    std::string MouseLook;
    float MouseScale = 0.05f;
    template <class V>
    void VisitFields(V& v) {
        v("Control", Control);
        v("Left", Left);
        v("Right", Right);
        v("Down", Down);
        v("Up", Up);
        v("GamepadStick", GamepadStick);
        v("GamepadScale", GamepadScale);
        v("MouseLook", MouseLook);
        v("MouseScale", MouseScale);
    }
};

struct Table {
    std::vector<ButtonEntry> Buttons;
    std::vector<AxesEntry> Axes;
    template <class V>
    void VisitFields(V& v) {
        v("Buttons", Buttons);
        v("Axes", Axes);
    }
};

// Turns the strings of one table into keys, sticks and scales, warning about what it refuses. It
// holds a view of the source name, so it must not outlive the text that name points to.
class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Empty for an unknown name as well as a reserved key; the warning tells which it was.
    std::optional<Key> BindableKey(const std::string& name, const std::string& control) const {
        const std::optional<Key> key = Engine::KeyFromName(name);
        if (!key) {
            Warn(control, "there is no key named \"" + name + "\"");
        } else if (ControlBindings::IsReservedKey(*key)) {
            Warn(control, "the key " + name + " is read by the game itself and stays unbound");
            return std::nullopt;
        }
        return key;
    }

    // Keeps the order of the names and skips refused ones. The result may be empty, and the
    // control then still has a binding, just one without keys.
    std::vector<Key> Keys(const std::vector<std::string>& names, const std::string& control) const {
        std::vector<Key> keys;
        for (const std::string& name : names) {
            if (std::optional<Key> key = BindableKey(name, control)) keys.push_back(*key);
        }
        return keys;
    }

    std::optional<Engine::GamepadAxis> Stick(const std::string& name,
                                             const std::string& control) const {
        // No name means no stick was asked for, so there is no warning.
        if (name.empty()) return std::nullopt;
        // Just the horizontal axis is stored; StickOf in TouchAxes.cpp derives the vertical one
        // from it.
        if (name == "Left") return Engine::GamepadAxis::LeftX;
        if (name == "Right") return Engine::GamepadAxis::RightX;
        Warn(control, "the game controller stick \"" + name + "\" is neither Left nor Right");
        return std::nullopt;
    }

    // Infinity is replaced as well as NaN. Zero and negative scales pass: zero silences the input
    // and a negative one reverses it.
    float Scale(float value, float fallback, const char* field, const std::string& control) const {
        if (std::isfinite(value)) return value;
        Warn(control, std::string(field) + " is not a number; using the default");
        return fallback;
    }

    void Warn(const std::string& control, const std::string& what) const {
        Engine::Log::Warning("Control bindings (" + std::string(source_) + "), \"" + control +
                             "\": " + what);
    }

  private:
    std::string_view source_;
};

// Replaces a binding whole, without mixing fields: if a later entry for "Joystick" gives only Left
// keys, the earlier Right keys are gone. A name repeated within one table ends with its last
// entry, in the place of the first.
template <class Binding>
void Put(std::vector<Binding>& bindings, Binding binding) {
    auto same = [&](const Binding& b) { return b.control == binding.control; };
    auto it = std::find_if(bindings.begin(), bindings.end(), same);
    if (it == bindings.end()) {
        bindings.push_back(std::move(binding));
    } else {
        *it = std::move(binding);
    }
}

// Null when the control has no binding. The pointer leads into the vector, so do not keep it
// across a Merge, which may move or overwrite the element.
template <class Binding>
const Binding* Lookup(const std::vector<Binding>& bindings, std::string_view control) {
    for (const Binding& binding : bindings) {
        if (binding.control == control) return &binding;
    }
    return nullptr;
}

}  // namespace

bool ControlBindings::IsReservedKey(Key key) {
    switch (key) {
        case Key::P:
        case Key::F:
        case Key::R:
        case Key::U:
        case Key::Y:
        case Key::I:
        case Key::V:
            return true;
        default:
            return false;
    }
}

bool ControlBindings::Merge(std::string_view text, std::string_view source) {
    Table table;
    std::string error;
    // Parsed into a local table first, so a failure returns before either list is touched.
    if (!Engine::ReadJson(text, table, &error)) {
        Engine::Log::Warning("Control bindings (" + std::string(source) +
                             ") are not a JSON object (" + error + "); they are ignored");
        return false;
    }
    const Reader reader(source);
    for (const ButtonEntry& entry : table.Buttons) {
        // An entry without a control name could not be looked up by any named control, so it is
        // skipped without a warning.
        if (entry.Control.empty()) continue;
        Put(buttons_, ButtonBinding{entry.Control, reader.Keys(entry.Keys, entry.Control)});
    }
    const AxesBinding defaults;
    for (const AxesEntry& entry : table.Axes) {
        if (entry.Control.empty()) continue;
        AxesBinding binding;
        binding.control = entry.Control;
        binding.left = reader.Keys(entry.Left, entry.Control);
        binding.right = reader.Keys(entry.Right, entry.Control);
        binding.down = reader.Keys(entry.Down, entry.Control);
        binding.up = reader.Keys(entry.Up, entry.Control);
        binding.gamepadStick = reader.Stick(entry.GamepadStick, entry.Control);
        binding.gamepadScale =
            reader.Scale(entry.GamepadScale, defaults.gamepadScale, "GamepadScale", entry.Control);
        // Tested here because BindableKey would warn about an empty name as an unknown key.
        if (!entry.MouseLook.empty())
            binding.mouseLook = reader.BindableKey(entry.MouseLook, entry.Control);
        binding.mouseScale =
            reader.Scale(entry.MouseScale, defaults.mouseScale, "MouseScale", entry.Control);
        Put(axes_, std::move(binding));
    }
    return true;
}

const ButtonBinding* ControlBindings::Button(std::string_view control) const {
    return Lookup(buttons_, control);
}

const AxesBinding* ControlBindings::Axes(std::string_view control) const {
    return Lookup(axes_, control);
}

}  // namespace Platform::Touch
