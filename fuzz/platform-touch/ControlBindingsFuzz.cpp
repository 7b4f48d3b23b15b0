// Feeds arbitrary bytes to the key-binding reader as the player's binding file, on top of an
// authored table. Whatever the bytes, reading must not crash; a refused file must leave the
// authored table exactly as it was; an accepted one may only replace whole entries, never bind
// a key the game reads itself, and never leave a scale that is not a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "platform/touch/ControlBindings.h"

namespace {

using Platform::Touch::ControlBindings;

constexpr const char* kAuthored = R"({
    "Buttons": [{"Control": "SwordAttack", "Keys": ["J"]}, {"Control": "Jump", "Keys": ["Space"]}],
    "Axes": [{"Control": "Joystick", "Up": ["W"], "Down": ["S"], "GamepadStick": "Left"},
             {"Control": "Touchpad", "MouseLook": "MouseRight", "GamepadStick": "Right"}]})";

bool Bindable(Engine::Key key) {
    return static_cast<int>(key) < Engine::kKeyCount && !ControlBindings::IsReservedKey(key);
}

bool AllBindable(const std::vector<Engine::Key>& keys) {
    for (Engine::Key key : keys) {
        if (!Bindable(key)) return false;
    }
    return true;
}

// The same entries, in the same order, with the same keys.
bool Same(const ControlBindings& a, const ControlBindings& b) {
    if (a.Buttons().size() != b.Buttons().size() ||
        a.AxesBindings().size() != b.AxesBindings().size())
        return false;
    for (size_t i = 0; i < a.Buttons().size(); ++i) {
        if (a.Buttons()[i].control != b.Buttons()[i].control ||
            a.Buttons()[i].keys != b.Buttons()[i].keys)
            return false;
    }
    for (size_t i = 0; i < a.AxesBindings().size(); ++i) {
        const auto& x = a.AxesBindings()[i];
        const auto& y = b.AxesBindings()[i];
        if (x.control != y.control || x.up != y.up || x.down != y.down || x.left != y.left ||
            x.right != y.right || x.gamepadStick != y.gamepadStick || x.mouseLook != y.mouseLook)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetMinimumLevel(Engine::LogLevel::Error), true);
    (void)quiet;
    ControlBindings authored;
    if (!authored.Merge(kAuthored, "authored")) std::abort();
    ControlBindings bindings = authored;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bindings.Merge(bytes, "player")) {
        if (!Same(bindings, authored)) std::abort();
        return 0;
    }
    // Entries are replaced, never dropped: every authored control is still there.
    for (const auto& button : authored.Buttons()) {
        if (!bindings.Button(button.control)) std::abort();
    }
    for (const auto& button : bindings.Buttons()) {
        if (!AllBindable(button.keys)) std::abort();
    }
    for (const auto& axes : bindings.AxesBindings()) {
        if (!AllBindable(axes.left) || !AllBindable(axes.right) || !AllBindable(axes.up) ||
            !AllBindable(axes.down))
            std::abort();
        if (axes.mouseLook && !Bindable(*axes.mouseLook)) std::abort();
        if (!std::isfinite(axes.mouseScale) || !std::isfinite(axes.gamepadScale)) std::abort();
    }
    return 0;
}
