#include "chartools/keyboard_viewer_live.h"

#include <array>
#include <string_view>

#include "platform/messages.h"
#include "platform/shift_flag_bits.h"
#include "shared/color_scheme.h"
#include "toolkit/output.h"

namespace zifra::chartools {
namespace {

using toolkit::Text;

constexpr int kColumn = 25;
constexpr int kLineWidth = 31;
constexpr int kFirstLineRow = 12;
constexpr int kSecondLineRow = 13;

using namespace platform::shift_flags;
using platform::extended_flags::kRightAlt;
using platform::extended_flags::kRightCtrl;

// Caps, Num, Scroll and Insert, in the order of the rows from 14 on.
constexpr std::array<std::uint8_t, 4> kModeBits = {kCapsLock, kNumLock, kScrollLock, kInsert};

Text If(bool held, std::string_view german) {
  return held ? Tr(german) : Text();
}

// The status byte tells only that some Ctrl key is down; a right one is shown on its own line.
Text FirstLine(std::uint8_t flags, std::uint8_t extended) {
  bool left_ctrl = (flags & kCtrl) != 0 && (extended & kRightCtrl) == 0;
  return If(flags & kAlt, TrMark("Alt ")) + If(left_ctrl, TrMark("L.Strg ")) +
         If(flags & kLeftShift, TrMark("L.Shift"));
}

Text SecondLine(std::uint8_t flags, std::uint8_t extended) {
  return If(extended & kRightAlt, TrMark("AltGr ")) + If(extended & kRightCtrl, TrMark("R.Strg ")) +
         If(flags & kRightShift, TrMark("R.Shift"));
}

void DrawLine(int row, Text& shown, const Text& text) {
  // A shorter text would leave the end of the longer one standing.
  if (text != shown) toolkit::WriteAt(kColumn, row, toolkit::Spaces(kLineWidth));
  toolkit::WriteAt(kColumn, row, " " + text + " ");
  shown = text;
}

void DrawModes(std::uint8_t flags) {
  for (std::size_t i = 0; i < kModeBits.size(); ++i) {
    bool on = (flags & kModeBits[i]) != 0;
    toolkit::WriteAt(kColumn, 14 + static_cast<int>(i), on ? Tr(" Ein ") : Tr(" Aus "));
  }
}

}  // namespace

void DrawShiftState(ShiftDisplay& shown, std::uint8_t flags, std::uint8_t extended) {
  int both = flags << 8 | extended;
  // The display polls; what has not changed is not drawn again, so the screen stays still.
  if (both == shown.drawn_flags) return;
  shown.drawn_flags = both;
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::SetColors(s.ContentFg, s.ContentBg);
  DrawModes(flags);
  DrawLine(kFirstLineRow, shown.first_line, FirstLine(flags, extended));
  DrawLine(kSecondLineRow, shown.second_line, SecondLine(flags, extended));
}

}  // namespace zifra::chartools
