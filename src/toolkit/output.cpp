/*
 * Writes coloured text through the console and keeps numbered slots of window and cursor.
 * PushWindowState fills a slot, the caller may then change the window and write anywhere, and
 * PopWindowState returns to the saved state and empties the slot. Colours are not part of a slot.
 * StartToolkit must run first, as it empties the slots and sets the segment that VideoSegment
 * reports.
 */
#include "toolkit/output.h"

#include <array>

#include "platform/console.h"
#include "platform/platform.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;

struct WindowStateSlot {
  int column = 1, row = 1;  // absolute, which is the same cell as relative to its window
  console::Rect window;
  bool full = false;
};

std::array<WindowStateSlot, 11> slots;  // 1 to 10 are used
std::uint16_t video_segment = 0;

}  // namespace

void StartToolkit() {
  video_segment = IsColorDisplay() ? 0xB800 : 0xB000;
  slots = {};
}

// Foreground 20 on background 7 gives 4 with the blink bit, 84h, and 70h for the background,
// together F4h.
std::uint8_t AttributeOf(int foreground, int background) {
  int fg = foreground & 0xFF;
  int low = fg < 16 ? fg : (fg % 16) | 0x80;
  return static_cast<std::uint8_t>(low | ((background & 0x07) << 4));
}

void SetColors(int foreground, int background) {
  console::SetAttribute(AttributeOf(foreground, background));
}

void WriteAt(int column, int row, std::string_view text) {
  console::GotoXY(column, row);
  console::Write(text);
}

void WriteAtColored(int column, int row, int foreground, int background, std::string_view text) {
  SetColors(foreground, background);
  WriteAt(column, row, text);
}

void FullScreenWindow() {
  SetWindow(1, 1, platform::kColumns, platform::kRows);
}

void SetWindow(int left, int top, int right, int bottom) {
  console::SetWindow(console::Rect{left, top, right, bottom});
}

void PushWindowState(int slot) {
  // A slot number outside 1 to 10 is ignored, here and in PopWindowState.
  if (slot < 1 || slot > 10) return;
  platform::HardwareCursor cursor = console::Cursor();
  slots[static_cast<std::size_t>(slot)] =
      WindowStateSlot{cursor.column, cursor.row, console::Window(), true};
}

void PopWindowState(int slot) {
  if (slot < 1 || slot > 10) return;
  WindowStateSlot& saved = slots[static_cast<std::size_t>(slot)];
  if (saved.full) {
    // The window comes first, because setting it moves the cursor to its top-left cell.
    console::SetWindow(saved.window);
    console::SetCursorAbsolute(saved.column, saved.row);
  }
  // A second pop without a new push therefore changes nothing.
  saved.full = false;
}

bool IsColorDisplay() {
  // Both display bits of the BIOS equipment word set means a monochrome adapter.
  return (platform::TheMachine().EquipmentWord() & 0x30) != 0x30;
}

std::uint16_t VideoSegment() {
  return video_segment;
}

void ShowCursor(bool on) {
  console::SetCursorShape(on ? 0x1011 : 0x1700);
}

void Beep(int hertz, int milliseconds) {
  platform::TheSpeaker().Silence();
  platform::TheSpeaker().Tone(hertz, milliseconds);
  platform::TheSpeaker().Silence();
}

void PutGlyphs(int column, int row, std::string_view text) {
  // The column simply counts on, so a text that is too long is not wrapped to the next row.
  for (char ch : text) {
    console::SetCursorAbsolute(column, row);
    console::PutChar(column, row, static_cast<std::uint8_t>(ch));
    ++column;
  }
}

}  // namespace zifra::toolkit
