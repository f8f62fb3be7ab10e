/*
 * Lists the foreground values ten at a time and scrolls through them. The list's only state is its
 * top position: each pass redraws ten lines from it, reads one key code and lets Scrolled compute
 * the next top. The last code read stays in the main loop's key when the list is left.
 */
#include "colours/colour_overview.h"

#include <cstdint>

#include "colours/colour_names.h"
#include "colours/foreground_values.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::colours {
namespace {

namespace keys = toolkit::keys;
using toolkit::SetColors;
using toolkit::WriteAt;

constexpr int kVisibleLines = 10;
// 32 - 10 + 1 = 23: from there the ten lines show positions 23 to 32, so the list never runs past
// its end.
constexpr int kLastTop = kForegroundValues - kVisibleLines + 1;
// Shift+Tab gives 0 and this scan code; the code also comes from Ctrl+O.
constexpr std::uint8_t kBackTab = 15;

void DrawBoxes() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::DrawBox(3, 3, 9, 12, s.AccentFg, {}, false, Tr(" Nr "));
  toolkit::DrawBox(12, 3, 26, 12, s.AccentFg, {}, false, Tr(" Name "));
  toolkit::DrawBox(29, 3, 37, 12, s.AccentFg, {}, false, Tr(" Farbe "));
  toolkit::DrawBox(40, 3, 54, 12, s.AccentFg, {}, false, Tr(" V.:  H.:  B.: "));
}

void DrawScreen() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(13, 6, 68, 21, s.WindowBg, s.FrameFg, true, Tr(" Farbübersicht "_cp));
  DrawBoxes();
  toolkit::ShowHelpLine(Tr("Zeigt eine \"bewegliche\" Übersicht über alle Farben an"_cp),
                        toolkit::kHelpShow);
  SetColors(s.TextFg, s.TextBg);
  WriteAt(4, 14, Tr("[Positionierungstasten] zur Steuerung, mit"));
  WriteAt(4, 15, Tr("[ESC] / [Enter] zurück !"_cp));
}

void DrawLine(int row, int value) {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.ContentFg, s.ContentBg);
  WriteAt(4, row, toolkit::PadLeft(toolkit::IntToStr(value), 4) + " ");
  WriteAt(13, row, " " + ColorName(ColorNumber(value)) + " ");
  WriteAt(41, row, CheckBox(true));
  WriteAt(46, row, CheckBox(MayBeBackground(value)));
  WriteAt(51, row, CheckBox(Blinks(value)));
  // The swatch comes last because it needs the value itself as its foreground, which replaces the
  // content colours that the other fields share.
  SetColors(value, s.TextBg);
  WriteAt(30, row, Swatch());
}

// top counts from 1.
void DrawLines(int top) {
  // ForegroundValue counts from 0, hence the - 1: with top 23 the last line, 9, takes index 31,
  // value 143, and goes to row 12.
  for (int line = 0; line < kVisibleLines; ++line)
    DrawLine(line + 3, ForegroundValue(top + line - 1));
}

void Click() {
  toolkit::Beep(100, 1);
}

// The new top after one code; the list does not wrap.
int Scrolled(int top, std::uint8_t code) {
  switch (code) {
    case keys::kUp:
    case kBackTab:
      if (top == 1) Click();
      return top == 1 ? top : top - 1;
    case keys::kDown:
    case keys::kTab:
      if (top == kLastTop) Click();
      return top == kLastTop ? top : top + 1;
    case keys::kHome:
      return 1;
    case keys::kEnd:
      return kLastTop;
    default:
      return top;
  }
}

}  // namespace

void ShowColorOverview() {
  std::uint8_t& key = shared::MainKey();
  DrawScreen();
  // The list has no cursor: the wheel scrolls its rows as Up and Down do.
  toolkit::MouseTargets wheel(
      toolkit::WheelReader(toolkit::ExtendedKey(keys::kUp), toolkit::ExtendedKey(keys::kDown)));
  int top = 1;
  for (;;) {
    DrawLines(top);
    key = toolkit::GetKey();
    if (key == keys::kEnter || key == keys::kEsc) return;
    // An extended key arrives as 0 and then its scan code. The 0 leaves top alone, and the next
    // pass reads the code that scrolls.
    top = Scrolled(top, key);
  }
}

}  // namespace zifra::colours
