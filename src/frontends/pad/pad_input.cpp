/*
 * Tells a pad's label set from its name, by case-blind matching against fixed words, and looks
 * button numbers up in two fixed tables: the standard mapping, and a fallback for pads without
 * one.
 */
#include "frontends/pad/pad_input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace wren {

namespace {

// Lowers both strings through unsigned char, as std::tolower requires for bytes above 127, then
// searches; an empty `part` matches any name.
bool Contains(std::string_view text, std::string_view part) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::string a(text), b(part);
  std::transform(a.begin(), a.end(), a.begin(), lower);
  std::transform(b.begin(), b.end(), b.begin(), lower);
  return a.find(b) != std::string::npos;
}

struct Numbered {
  int number;
  PadButton button;
};

// Six entries only; every other number finds no button.
constexpr Numbered kFallback[] = {{0, PadButton::South}, {1, PadButton::East}, {2, PadButton::West},
                                  {3, PadButton::North}, {8, PadButton::Back}, {9, PadButton::Start}};

// The triggers (6 and 7) are left out: one resting half-way would read as pressed.
constexpr Numbered kStandard[] = {
    {0, PadButton::South},        {1, PadButton::East},          {2, PadButton::West},  {3, PadButton::North},
    {4, PadButton::LeftShoulder}, {5, PadButton::RightShoulder}, {8, PadButton::Back},  {9, PadButton::Start},
    {10, PadButton::LeftStick},   {11, PadButton::RightStick},   {12, PadButton::Up},   {13, PadButton::Down},
    {14, PadButton::Left},        {15, PadButton::Right},        {16, PadButton::Guide}};

// Linear search; the first entry with the number wins, and a number not listed gives nullopt.
template <size_t N>
std::optional<PadButton> Find(const Numbered (&table)[N], int number) {
  for (const Numbered& n : table)
    if (n.number == number) return n.button;
  return std::nullopt;
}

}  // namespace

// The lists are tried in order, so a name holding words of both takes the first list's labels.
PadLabels PadLabelsOfName(std::string_view name) {
  // Vendor numbers as browsers write them into a pad's name: 057e Nintendo, 054c Sony.
  for (const char* nintendo : {"nintendo", "joy-con", "pro controller", "057e"})
    if (Contains(name, nintendo)) return PadLabels::Nintendo;
  for (const char* sony : {"playstation", "dualshock", "dualsense", "ps3", "ps4", "ps5", "054c"})
    if (Contains(name, sony)) return PadLabels::PlayStation;
  return PadLabels::Xbox;
}

ButtonNames NamesOf(PadLabels labels) {
  switch (labels) {
    case PadLabels::Nintendo:
      return {"B", "A", "-", "+"};
    case PadLabels::PlayStation:
      return {"X", "O", "SHARE", "OPTIONS"};
    case PadLabels::Xbox:
      break;
  }
  // The labels of every pad matched by neither list.
  return {"A", "B", "BACK", "START"};
}

std::optional<PadButton> FallbackButton(int number) {
  return Find(kFallback, number);
}

std::optional<PadButton> StandardButton(int number) {
  return Find(kStandard, number);
}

}  // namespace wren
