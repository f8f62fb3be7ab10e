// The mouse as the screens see it: each screen that draws targets reads a mouse event as the keys
// that reach the same thing, so the rest of the program sees keys only. Only the screen drawn
// last reads; the help line's key names and the right button (Esc) are read after it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/devices.h"

namespace zifra::toolkit {

using platform::MouseEvent;
// BIOS key codes: a typed character as its code, an extended key as its scan code times 256.
using MouseKeys = std::vector<std::uint16_t>;
// The keys an event on one of the screen's targets stands for (none: it means nothing there);
// empty when it hits no target of the screen.
using MouseReader = std::function<std::optional<MouseKeys>(const MouseEvent&)>;

// While it lives its reader is the screen's, and those made earlier read no more until it is gone:
// a dialog hides the screen it stands on. The right button is Esc before the reader reads, unless
// the screen takes it too.
class MouseTargets {
 public:
  enum class RightButton { kEsc, kOwn };
  explicit MouseTargets(MouseReader reader, RightButton right = RightButton::kEsc);
  ~MouseTargets();
  MouseTargets(const MouseTargets&) = delete;
  MouseTargets& operator=(const MouseTargets&) = delete;
};

// Hands the readers' meaning to the run-time and forgets every reader, as at start-up.
void StartMouse();

inline std::uint16_t TypedKey(std::uint8_t character) {
  return character;
}
inline std::uint16_t ExtendedKey(std::uint8_t scan) {
  return static_cast<std::uint16_t>(scan << 8);
}

// The left button goes down on the cell or is dragged onto it.
bool LeftDown(const MouseEvent& event);
bool LeftUp(const MouseEvent& event);
bool Inside(const MouseEvent& event, int left, int top, int right, int bottom);
// The keys that move a cursor from one place to another, one per step.
MouseKeys Steps(int from, int to, std::uint8_t back_scan, std::uint8_t forward_scan);
// Up or Down to the row, then Left or Right to the column, as a grid's arrow keys move.
MouseKeys GridSteps(int from_row, int from_column, int to_row, int to_column);
// The wheel as one key per notch; empty for other events.
MouseKeys WheelKeys(const MouseEvent& event, std::uint16_t up, std::uint16_t down);
// A screen that takes the wheel alone, as the keys up and down.
MouseReader WheelReader(std::uint16_t up, std::uint16_t down);
// On a cursor's target: the wheel as Up and Down; the left button down moves the cursor from
// where it stands to the target cell as a grid's arrow keys would.
MouseKeys CursorKeys(const MouseEvent& event, int from_row, int from_column, int to_row,
                     int to_column);
// On an entry of a vertical list: while the left button is down the keys that take the highlight
// from one entry to the other (Up and Down pass over the separators), and Enter when it is let
// go there.
MouseKeys EntryKeys(const MouseEvent& event, int from, int to,
                    const std::function<bool(int entry)>& separator);

}  // namespace zifra::toolkit
