// A gamepad as the frontends read it, named by where its controls sit: the south button is the
// one nearest the player of the four on the right (labelled A on most pads, B on Nintendo's, a
// cross on PlayStation's), whatever its label says.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wren {

enum class PadButton : uint8_t {
  South,
  East,
  West,
  North,
  Back,   // Back, Select, View, Share, Minus: the small button left of the middle
  Start,  // Start, Menu, Options, Plus: the small button right of the middle
  Guide,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  Up,  // the D-pad
  Down,
  Left,
  Right,
};
constexpr int kPadButtonCount = 15;

// The left stick, -32768..32767, right and down positive. Triggers are read by no one: a trigger
// resting half-way must never count as pressed.
enum class PadAxis : uint8_t { LeftX, LeftY };

enum class PadDirection : uint8_t { Up, Down, Left, Right };

// Which names the pad's face buttons carry, for the drawings that name them.
enum class PadLabels : uint8_t { Xbox, Nintendo, PlayStation };

// The labels of a pad told from its name as the system gives it ("Nintendo Switch Pro Controller",
// "054c-09cc-Wireless Controller"): Xbox's unless it is Nintendo's or Sony's.
PadLabels PadLabelsOfName(std::string_view name);

// The names of the south, east, back and start buttons under these labels.
struct ButtonNames {
  const char* south;
  const char* east;
  const char* back;
  const char* start;
};
ButtonNames NamesOf(PadLabels labels);

// A pad nobody has a mapping for (SDL's plain joystick, a browser's pad without its standard
// mapping): its buttons by number as most such pads number them, the four face buttons first and
// Select and Start ninth and tenth. Nothing for the other numbers.
std::optional<PadButton> FallbackButton(int number);

// The buttons of the browsers' standard mapping (the Gamepad API's "standard" layout) by number.
std::optional<PadButton> StandardButton(int number);

}  // namespace wren
