// Turns the screen buffer into the bytes that bring the terminal from what it shows to the new
// screen. A pure function of the last presented frame, the new screen and the terminal's
// capabilities, so that it is tested on its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/devices.h"
#include "platform/host/terminal/capabilities.h"

namespace zifra::platform::host {

// What the terminal shows after a frame, as far as the writer needs to know.
struct Frame {
  enum class Shows { kUnknown, kScreen, kTooSmall };
  Shows shows = Shows::kUnknown;
  TerminalCaps caps;
  ScreenBuffer cells{};
  // The pen each cell was drawn with: it may differ from the cell's attribute where the difference
  // cannot be seen.
  std::array<std::uint8_t, kColumns * kRows> pens{};
  HardwareCursor cursor{};
  bool cursor_shown = false;
  // The attribute the terminal's pen has, or kUnknownPen.
  int pen = -1;
  // The terminal's cursor, 0-based terminal cell; -1 when not known.
  int column = -1;
  int row = -1;
};

struct FrameOutput {
  std::string bytes;
  Frame presented;
};

// Pre: last describes what the terminal shows (a default Frame when that is not known). Only cells
// that changed are sent; a change of the terminal's size or capabilities repaints everything.
FrameOutput WriteFrame(const Frame& last, const ScreenBuffer& screen, const HardwareCursor& cursor,
                       const TerminalCaps& caps);

// The line shown in place of the screen when the terminal is smaller than 80x25, as UTF-8.
std::string TooSmallMessage(TerminalSize size);

}  // namespace zifra::platform::host
