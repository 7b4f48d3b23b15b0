#pragma once
// Pressing a button by the name of its scene object, for automation scripts and tests.
//
// The press goes down and up at the centre of the button's rectangle through the interface's
// pointer routing, exactly as a finger would, so a button that a player could not click is not
// clicked: one that is covered by something catching touches, one that is not interactable,
// one whose groups catch no touches.
#include <string>
#include <string_view>

namespace Engine {

class Runtime;
class Selectable;
struct Vector2;

// The pointer that automated presses use, apart from the mouse (0) and touches (1 and up), so
// a press never disturbs a pointer that is really held down.
inline constexpr int kAutomationPointerId = 1000;

// Clicks the first active, enabled button whose scene object is called `name` (depth first
// over the scene). True when the button was clicked; otherwise false, and `error` says why.
bool PressButtonByName(Runtime& runtime, std::string_view name, std::string& error);

// Where an automated pointer would touch `control`: the centre of its rectangle, in screen
// pixels. False, with the reason in `error` (naming the control as `kind`, "Button" for
// instance), when a pointer there would not reach the control: it is covered, off every
// canvas, catches no touches or is not interactable. Automation that holds a control down
// goes through the same test as a press.
bool ReachableScreenPoint(Runtime& runtime, const Selectable& control, std::string_view kind,
                          Vector2& screenPoint, std::string& error);
// The same test at another point of the control's rectangle, given as a fraction of its width
// and height from its lower-left corner ({0.5, 0.5} is the centre): for controls as large as a
// look pad, which a finger may touch anywhere.
bool ReachableScreenPointAt(Runtime& runtime, const Selectable& control, std::string_view kind,
                            const Vector2& fraction, Vector2& screenPoint, std::string& error);

}  // namespace Engine
