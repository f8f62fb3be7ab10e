/*
 * Draws the about window, which doubles as the farewell screen, and asks before the program ends.
 * A "yes" in AskQuit leads to EndProgram, which draws the same window without its button and
 * leaves the process. Otherwise both public functions return with their window still on the
 * screen, and the caller puts the old screen back.
 */
#include "shell/about.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "shared/shared_texts.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::shell {
namespace {

using toolkit::RepeatChar;
using toolkit::WriteAt;

constexpr std::uint8_t kHorizontal = 196, kVertical = 179;

// The box around name and version: upper and left edges in the text colour, lower and right
// edges in white, so that it looks raised.
void DrawNameBox() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::SetColors(s.TextFg, s.TextBg);
  // The corner takes column 3 and the 40 lines columns 4 to 43, which leaves column 44 for the
  // right edge drawn below in the other colour.
  WriteAt(3, 2, "\xDA" + RepeatChar(kHorizontal, 40));
  WriteAt(3, 3, RepeatChar(kVertical, 1));
  WriteAt(3, 4, RepeatChar(kVertical, 1));
  WriteAt(3, 5, "\xC0");
  // The banner is split at a fixed 11 characters; on columns 19 to 29 they sit in the middle of
  // the box.
  WriteAt(19, 3, shared::Banner().substr(0, 11));
  WriteAt(17, 4, shared::Banner().substr(11));
  toolkit::SetColors(pc_color::kWhite, s.WindowBg);
  WriteAt(44, 2, "\xBF");
  WriteAt(44, 3, RepeatChar(kVertical, 1));
  WriteAt(44, 4, RepeatChar(kVertical, 1));
  WriteAt(4, 5, RepeatChar(kHorizontal, 40) + "\xD9");
}

[[noreturn]] void EndProgram() {
  namespace console = platform::console;
  console::SetTextMode(console::TextMode());
  toolkit::FullScreenWindow();
  toolkit::SetColors(pc_color::kLightGrey, pc_color::kBlack);
  console::ClearWindow();
  ShowAbout(false);
  platform::TheSystem().SetBreakChecking(true);
  // Set only after the farewell is drawn, because drawing changes the current colours.
  console::SetAttribute(shared::NormalAttribute());
  toolkit::ShowCursor(true);
  // Drops keys still waiting, so that they do not reach the command line.
  toolkit::FlushKeys();
  toolkit::FullScreenWindow();
  // Below the farewell window, which ends at row 18, so that the prompt does not overwrite it.
  console::GotoXY(1, 22);
  platform::Exit(0);
}

}  // namespace

void ShowAbout(bool with_ok_button) {
  const shared::ColorScheme& s = shared::Scheme();
  // Two more rows make room for the button.
  int bottom = with_ok_button ? 20 : 18;
  toolkit::OpenWindow(18, 9, 63, bottom, s.WindowBg, s.FrameFg, true,
                      with_ok_button ? Tr(" Über "_cp) : Tr(" Das war "));
  DrawNameBox();
  if (with_ok_button)
    toolkit::MessageBox(18, 11, 15, 2, s.WindowBg, true, true, true, shared::HelpAnyKey());
}

void AskQuit() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(22, 14, 59, 18, s.WindowBg, s.FrameFg, true, Tr(" Beenden "));
  toolkit::SetColors(s.TextFg, s.TextBg);
  WriteAt(2, 2, Tr("Wollen Sie ZIFRA wirklich BEENDEN ?"));
  bool yes =
      toolkit::AskYesNo(6, 4, 5, 15, 0, 2, 14, s.WindowBg, true, false, shared::HelpChoose());
  if (yes) EndProgram();
}

}  // namespace zifra::shell
