/*
 * Tests the table that ties on-screen controls to keys, mouse and game controller. JSON texts are
 * merged into a ControlBindings one after another, and the tests read the entries back by control
 * name, with buttons and axes looked up separately. Bad names are dropped with a warning while the
 * rest of their entry stays. The last test takes the route of the real game, where TouchControls
 * loads an authored resource first and a player's file on top of it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/touch/ControlBindings.h"
#include "platform/touch/TouchControls.h"
#include "tests/support/TempFolder.h"

namespace Platform::Touch::Testing {
namespace {

using Engine::Key;

TEST(ControlBindings, ReadsButtonsAndAxes) {
    ControlBindings bindings;
    // The second argument names the source of the table and appears in warnings, as the later
    // tests show.
    ASSERT_TRUE(bindings.Merge(
        R"({"Buttons": [{"Control": "SwordAttack", "Keys": ["MouseLeft", "j"]}],
            "Axes": [{"Control": "Joystick", "Up": ["W", "Up"], "GamepadStick": "Left"},
                     {"Control": "Touchpad", "MouseLook": "MouseRight", "MouseScale": 0.2,
                      "GamepadStick": "Right", "GamepadScale": 2}]})",
        "test"));
    ASSERT_NE(bindings.Button("SwordAttack"), nullptr);
    // The lower-case "j" gives the same key as "J", and the keys keep the order in which they were
    // written.
    EXPECT_EQ(bindings.Button("SwordAttack")->keys, (std::vector<Key>{Key::MouseLeft, Key::J}));
    const AxesBinding* stick = bindings.Axes("Joystick");
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->up, (std::vector<Key>{Key::W, Key::Up}));
    // A whole stick is stored as its horizontal axis: "Left" becomes LeftX and "Right" becomes
    // RightX.
    EXPECT_EQ(stick->gamepadStick, Engine::GamepadAxis::LeftX);
    const AxesBinding* pad = bindings.Axes("Touchpad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->mouseLook, Key::MouseRight);
    EXPECT_FLOAT_EQ(pad->mouseScale, 0.2f);
    EXPECT_EQ(pad->gamepadStick, Engine::GamepadAxis::RightX);
    EXPECT_FLOAT_EQ(pad->gamepadScale, 2);
    // The name exists, but only among the axes, so a lookup as a button finds nothing.
    EXPECT_EQ(bindings.Button("Touchpad"), nullptr);
}

TEST(ControlBindings, KeysTheGameReadsItselfAndUnknownNamesAreRefused) {
    Engine::LogCapture log;
    ControlBindings bindings;
    // Of the nine names only K is usable: seven keys belong to the game itself and "Banana" is no
    // key at all. The refused names do not spoil the entry, so the control is still bound to K.
    bindings.Merge(R"({"Buttons": [{"Control": "AerionMelle",
                                     "Keys": ["P", "F", "R", "U", "Y", "I", "V", "K", "Banana"]}],
                       "Axes": [{"Control": "Joystick", "GamepadStick": "Middle",
                                 "MouseLook": "I"}]})",
                   "test");
    EXPECT_EQ(bindings.Button("AerionMelle")->keys, (std::vector<Key>{Key::K}));
    // A refused stick or look key is left unset, and does not fall back to some default. The "I"
    // is refused here just as it is in a list of button keys.
    EXPECT_FALSE(bindings.Axes("Joystick")->gamepadStick.has_value());
    EXPECT_FALSE(bindings.Axes("Joystick")->mouseLook.has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Control bindings (test), \"AerionMelle\": the key P is read by the "
                             "game itself and stays unbound"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "\"AerionMelle\": there is no key named \"Banana\""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "\"Joystick\": the game controller stick \"Middle\" is neither Left "
                             "nor Right"));
}

TEST(ControlBindings, LaterTablesReplaceEntriesOfTheirControlsOnly) {
    ControlBindings bindings;
    bindings.Merge(R"({"Buttons": [{"Control": "SwordAttack", "Keys": ["J"]},
                                   {"Control": "RadiusPunch", "Keys": ["K"]}]})",
                   "authored");
    // An entry in a later table replaces the control's keys instead of adding to them, so
    // SwordAttack ends with L alone and not J and L. RadiusPunch is not mentioned and keeps K.
    bindings.Merge(R"({"Buttons": [{"Control": "SwordAttack", "Keys": ["L"]}]})", "player");
    EXPECT_EQ(bindings.Button("SwordAttack")->keys, (std::vector<Key>{Key::L}));
    EXPECT_EQ(bindings.Button("RadiusPunch")->keys, (std::vector<Key>{Key::K}));
}

TEST(ControlBindings, BadPlayerFileWarnsAndKeepsTheAuthoredTable) {
    TestSupport::TempFolder folder;
    // This setting is shared by the whole process, so it is put back at the end of the test; it
    // has to be in place before the bindings are loaded.
    Engine::Files::SetDataDirectory(folder.Path());
    { std::ofstream(folder.Path() / ControlBindings::kPlayerFileName) << "{ not json"; }
    Engine::LogCapture log;
    Engine::Runtime runtime;
    // Stands in for the table that ships with the game, and must be registered before LoadBindings
    // asks for it.
    runtime.Resources().RegisterValue(
        ControlBindings::kResourcePath,
        std::make_shared<Engine::TextResource>(
            R"({"Buttons": [{"Control": "SwordAttack", "Keys": ["J"]}]})"));
    auto& controls = runtime.Service<TouchControls>();
    // The broken file is complete on disk by now, because the temporary stream that wrote it
    // closed at the end of its own statement.
    controls.LoadBindings();
    ASSERT_NE(controls.Bindings().Button("SwordAttack"), nullptr);
    // J can only come from the authored table, so the unreadable player file neither cleared it
    // nor stopped the loading.
    EXPECT_EQ(controls.Bindings().Button("SwordAttack")->keys, (std::vector<Key>{Key::J}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Control bindings (ControlBindings.json) are not a JSON object"));
    Engine::Files::SetDataDirectory({});
}

}  // namespace
}  // namespace Platform::Touch::Testing
