/*
 * Turns mouse events into key codes, so that a click runs through the same code as typing.
 * StartMouse registers Meaning with the platform; for each event it settles the right button, then
 * asks the newest reader on the stack, then the key names in the help line. MouseTargets objects
 * push and pop the readers, and the functions from LeftDown on are the parts from which screens
 * build them.
 */
#include "toolkit/mouse.h"

#include <cstdlib>
#include <string_view>

#include "platform/console.h"
#include "platform/platform.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"

namespace zifra::toolkit {
namespace {

using Action = MouseEvent::Action;

struct Layer {
  MouseReader reader;
  MouseTargets::RightButton right;
};
// The last element is the one in charge. Layers are popped from the end without a check of whose
// they are, so MouseTargets objects must end in reverse order of creation.
std::vector<Layer> readers;

// A key name of the help line, as the help texts write them ("F1 Handbuch", "[ESC]").
std::optional<std::uint16_t> NamedKey(std::string_view name) {
  if (name == "ESC" || name == "Esc") return TypedKey(keys::kEsc);
  if (name == "Enter") return TypedKey(keys::kEnter);
  if (name == "Tab") return TypedKey(keys::kTab);
  if (name == "Space") return TypedKey(keys::kSpace);
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    // atoi stops at the first non-digit, so "F1:" still counts as F1, while "F12" is out of range
    // and gives no key.
    int number = std::atoi(std::string(name.substr(1)).c_str());
    if (number >= 1 && number <= 10)
      return ExtendedKey(static_cast<std::uint8_t>(keys::kF1 + number - 1));
  }
  return std::nullopt;
}

bool EndsName(std::uint8_t code) {
  return code == ' ' || code == '[' || code == ']' || code == 0 || code == 0xB3;
}

// The word of the bottom line under the cell, between blanks, brackets or a bar.
std::optional<MouseKeys> HelpLineKeys(const MouseEvent& event) {
  if (!HelpLineEnabled() || event.row != platform::kRows || !LeftUp(event)) return std::nullopt;
  auto at = [](int column) { return platform::console::CharAt(column, platform::kRows); };
  if (EndsName(at(event.column))) return std::nullopt;
  // Widens from the clicked cell to both ends of the word: in "F1 Handbuch" a click on the 1 finds
  // "F1", but one on "Handbuch" finds no key name.
  int first = event.column;
  while (first > 1 && !EndsName(at(first - 1))) --first;
  int last = event.column;
  while (last < platform::kColumns && !EndsName(at(last + 1))) ++last;
  std::string name;
  for (int column = first; column <= last; ++column) name.push_back(static_cast<char>(at(column)));
  std::optional<std::uint16_t> key = NamedKey(name);
  if (!key) return std::nullopt;
  return MouseKeys{*key};
}

MouseKeys Meaning(const MouseEvent& event) {
  bool own_right = !readers.empty() && readers.back().right == MouseTargets::RightButton::kOwn;
  if (event.button == 3 && !own_right) {
    // Only the press gives Esc; the release yields no keys, or one click would close two screens.
    return event.action == Action::kPress ? MouseKeys{TypedKey(keys::kEsc)} : MouseKeys{};
  }
  if (!readers.empty()) {
    // An empty list from the reader also ends the search; only nullopt lets the help line have the
    // event.
    if (std::optional<MouseKeys> keys = readers.back().reader(event)) return *keys;
  }
  if (std::optional<MouseKeys> keys = HelpLineKeys(event)) return *keys;
  return {};
}

}  // namespace

MouseTargets::MouseTargets(MouseReader reader, RightButton right) {
  readers.push_back(Layer{std::move(reader), right});
}

MouseTargets::~MouseTargets() {
  readers.pop_back();
}

void StartMouse() {
  readers.clear();
  platform::SetMouseMeaning(Meaning);
}

bool LeftDown(const MouseEvent& event) {
  return event.button == 1 && (event.action == Action::kPress || event.action == Action::kDrag);
}

bool LeftUp(const MouseEvent& event) {
  return event.button == 1 && event.action == Action::kRelease;
}

bool Inside(const MouseEvent& event, int left, int top, int right, int bottom) {
  return event.column >= left && event.column <= right && event.row >= top && event.row <= bottom;
}

MouseKeys Steps(int from, int to, std::uint8_t back_scan, std::uint8_t forward_scan) {
  std::uint16_t key = ExtendedKey(to < from ? back_scan : forward_scan);
  // From 5 to 2 gives three back keys; equal places give none.
  return MouseKeys(static_cast<std::size_t>(std::abs(to - from)), key);
}

MouseKeys GridSteps(int from_row, int from_column, int to_row, int to_column) {
  MouseKeys keys = Steps(from_row, to_row, keys::kUp, keys::kDown);
  MouseKeys across = Steps(from_column, to_column, keys::kLeft, keys::kRight);
  // Rows come first: from row 2, column 3 to row 4, column 1 is Down, Down, Left, Left.
  keys.insert(keys.end(), across.begin(), across.end());
  return keys;
}

MouseKeys WheelKeys(const MouseEvent& event, std::uint16_t up, std::uint16_t down) {
  if (event.action == Action::kWheelUp) return {up};
  if (event.action == Action::kWheelDown) return {down};
  return {};
}

MouseReader WheelReader(std::uint16_t up, std::uint16_t down) {
  return [up, down](const MouseEvent& event) -> std::optional<MouseKeys> {
    MouseKeys keys = WheelKeys(event, up, down);
    // No keys becomes nullopt here, so clicks still reach the help line on a screen that takes
    // only the wheel.
    if (keys.empty()) return std::nullopt;
    return keys;
  };
}

MouseKeys CursorKeys(const MouseEvent& event, int from_row, int from_column, int to_row,
                     int to_column) {
  MouseKeys keys = WheelKeys(event, ExtendedKey(keys::kUp), ExtendedKey(keys::kDown));
  if (!keys.empty() || !LeftDown(event)) return keys;
  return GridSteps(from_row, from_column, to_row, to_column);
}

MouseKeys EntryKeys(const MouseEvent& event, int from, int to,
                    const std::function<bool(int entry)>& separator) {
  MouseKeys keys;
  if (!LeftDown(event) && !LeftUp(event)) return keys;
  int step = to < from ? -1 : 1;
  // Starts one past the highlight and includes the target: from 2 to 5 with a separator at 4 gives
  // two Downs, for 3 and 5. When both are equal the loop does not run.
  for (int entry = from + step; entry != to + step; entry += step) {
    if (!separator(entry)) keys.push_back(ExtendedKey(step < 0 ? keys::kUp : keys::kDown));
  }
  // Enter goes last, so that it acts on the entry the steps have reached.
  if (LeftUp(event)) keys.push_back(TypedKey(keys::kEnter));
  return keys;
}

}  // namespace zifra::toolkit
