/*
 * Draws framed windows with optional shadow and title on the text screen, and plain boxes inside
 * the current window. Opening a window switches between the full screen, where shadow, frame and
 * title are drawn, and the inside, which is cleared and finally left as the output window. Both
 * kinds of frame share one drawing routine and differ in how the lower-right corner is written.
 * The shadow switch is shared state that applies to windows opened after it is set.
 */
#include "toolkit/windows.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "platform/platform.h"
#include "toolkit/output.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using platform::kColumns;
using platform::kRows;

struct FrameChars {
  char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
  char title_left, title_right, divider_left, divider_right;
};

constexpr FrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0',
                             '\xD9', '\xB4', '\xC3', '\xC3', '\xB4'};
constexpr FrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8',
                             '\xBC', '\xB5', '\xC6', '\xC7', '\xB6'};
constexpr char kDividerLine = '\xC4';

constexpr int kShadowFg = pc_color::kDarkGrey;
constexpr int kMonochromeShadowFg = pc_color::kGreen;

bool shadows_enabled = false;

const FrameChars& Chars(bool double_frame) {
  return double_frame ? kDouble : kSingle;
}

// Writes the character last of a line with the lower-right corner moved off the screen, so that
// the screen's last cell neither wraps nor scrolls.
void WriteWithoutScrolling(char last) {
  // Writes at the cursor, so the caller must have placed it. The old corner is remembered and put
  // back, because the larger window is meant for this one character.
  console::Rect window = console::Window();
  console::SetLowerRight(kColumns + 1, kRows + 1);
  console::WriteChar(static_cast<std::uint8_t>(last));
  console::SetLowerRight(window.right, window.bottom);
}

// Codes that writing would act on, and the cell where writing would scroll, get their old
// character put back behind a dark blank instead.
void ShadowCell(int column, int row) {
  // Read before anything is written, since the cell keeps its character and changes just its
  // colours. Column and row are screen cells, which is why OpenWindow selects the full screen
  // first.
  std::uint8_t old = console::CharAt(column, row);
  console::GotoXY(column, row);
  if ((old >= 7 && old <= 13) || (column == kColumns && row == kRows)) {
    SetColors(kShadowFg, pc_color::kBlack);
    WriteWithoutScrolling(' ');
    console::PutChar(column, row, old);
    return;
  }
  SetColors(IsColorDisplay() ? kShadowFg : kMonochromeShadowFg, pc_color::kBlack);
  console::WriteChar(old);
}

void DrawShadow(int left, int top, int right, int bottom) {
  // The frame takes right + 1 and bottom + 1, so the shadow lies one cell beyond, starting one
  // cell lower and further right than the frame. An inside of 10..30 x 5..8 gets column 32, rows
  // 5..9, and row 10, columns 10..32. A side whose frame touches the screen edge has no room and
  // is left out.
  if (right != kColumns - 1) {
    for (int row = top; row <= bottom + 1; ++row) ShadowCell(right + 2, row);
  }
  if (bottom != kRows - 1) {
    int end = right == kColumns - 1 ? kColumns : right + 2;
    for (int column = left; column <= end; ++column) ShadowCell(column, bottom + 2);
  }
}

// The frame around left..right x top..bottom of the current window; the caller decides how the
// last corner is written.
template <typename WriteLast>
void DrawFrame(int left, int top, int right, int bottom, const FrameChars& chars,
               WriteLast write_last) {
  Text line = RepeatChar(static_cast<std::uint8_t>(chars.horizontal), right - left + 1);
  WriteAt(left - 1, top - 1, chars.top_left + line + chars.top_right);
  for (int row = top; row <= bottom; ++row) {
    WriteAt(left - 1, row, Text(1, chars.vertical));
    WriteAt(right + 1, row, Text(1, chars.vertical));
  }
  // Leaves the cursor right behind the line, where write_last puts the corner; nothing may be
  // written in between.
  WriteAt(left - 1, bottom + 1, chars.bottom_left + line);
  write_last(chars.bottom_right);
}

[[noreturn]] void ReportBadSize(int left, int top, int right, int bottom, const Text& title) {
  FullScreenWindow();
  SetColors(pc_color::kRed, pc_color::kBlack);
  console::ClearWindow();
  console::Write(Tr("Achtung, Fenstergröße falsch :"_cp) + "\r\n");
  console::Write(Tr("SAnfang : ") + IntToStr(left) + Tr(" | ZAnfang : ") + IntToStr(top) +
                 Tr(" | SEnde : ") + IntToStr(right) +
                 // TRANSLATORS: up to 12 cells
                 Tr(" | ZEnde : ") + IntToStr(bottom) + "\r\n");
  console::Write(Tr("Head : ") + "\"" + title + "\"\r\n");
  platform::Exit(0);
}

bool FitsScreen(int left, int top, int right, int bottom) {
  // The frame needs one cell on every side of the inside, hence 2 and one less than the screen
  // size. A single cell is a valid inside.
  return left >= 2 && top >= 2 && right <= kColumns - 1 && bottom <= kRows - 1 && left <= right &&
         top <= bottom;
}

void DrawTitle(int left, int top, int right, int background, int frame_color,
               const FrameChars& chars, const Text& title) {
  int length = static_cast<int>(title.size());
  // A title that is too long for the border is left out, not shortened.
  if (title.empty() || length >= right - left) return;
  // For 10..30 and a title of 4 characters: 10 + 10 - 2 - 1 = 17, so the title fills 18..21
  // between junctions at 17 and 22.
  int junction = left + (right - left) / 2 - length / 2 - 1;
  WriteAtColored(junction, top - 1, frame_color, background, Text(1, chars.title_left));
  WriteAtColored(junction + 1, top - 1, frame_color, 2, title);
  WriteAtColored(junction + 1 + length, top - 1, frame_color, background,
                 Text(1, chars.title_right));
}

}  // namespace

void SetShadowsEnabled(bool on) {
  shadows_enabled = on;
}
bool ShadowsEnabled() {
  return shadows_enabled;
}

void OpenWindow(int left, int top, int right, int bottom, int background, int frame_color,
                bool double_frame, std::string_view title) {
  Text heading = Cut(title, kMaxLine);
  // Does not return for a bad size, so the drawing below can count on room for the frame.
  if (!FitsScreen(left, top, right, bottom)) ReportBadSize(left, top, right, bottom, heading);
  const FrameChars& chars = Chars(double_frame);
  FullScreenWindow();
  if (shadows_enabled) DrawShadow(left, top, right, bottom);
  SetWindow(left, top, right, bottom);
  SetColors(frame_color, background);
  console::ClearWindow();
  // The frame lies outside the inside window, so it has to be drawn from the full screen.
  FullScreenWindow();
  // A window that reaches the lower right has its corner in the screen's last cell, where plain
  // writing would scroll.
  DrawFrame(left, top, right, bottom, chars, WriteWithoutScrolling);
  DrawTitle(left, top, right, background, frame_color, chars, heading);
  SetWindow(left, top, right, bottom);
  // Set again because the title was drawn with a background of its own.
  SetColors(frame_color, background);
}

void DrawBox(int left, int top, int right, int bottom, int frame_color,
             const std::set<int>& divider_rows, bool double_frame, std::string_view title) {
  // Keeps the background of the current colours without the blink bit: with attribute 1Eh and
  // frame colour 15 the box is drawn in 1Fh.
  std::uint8_t background = console::Attribute() & 0x70;
  console::SetAttribute(static_cast<std::uint8_t>(background | AttributeOf(frame_color, 0)));
  const FrameChars& chars = Chars(double_frame);
  DrawFrame(left, top, right, bottom, chars,
            [](char last) { console::WriteChar(static_cast<std::uint8_t>(last)); });
  Text line = RepeatChar(static_cast<std::uint8_t>(kDividerLine), right - left + 1);
  for (int row : divider_rows) {
    // Dividers go on top..bottom - 1; other rows in the set are ignored, including the last one
    // above the lower border.
    if (row < 1 || row > kRows || row < top || row >= bottom) continue;
    WriteAt(left - 1, row, chars.divider_left + line + chars.divider_right);
  }
  if (!title.empty()) WriteAt(left, top - 1, Cut(title, kMaxLine));
}

}  // namespace zifra::toolkit
