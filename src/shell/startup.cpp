/*
 * Brings the program from a bare console to the drawn desktop and can put the shell's state back.
 * StartUp first starts the screen stack, printer stream, toolkit and mouse, then picks the display
 * mode with its colour scheme, and only then sets what depends on that scheme. The order of its
 * calls therefore matters more than any single one. DrawDesktop stands apart from it and needs
 * nothing but a scheme already set.
 */
#include "shell/startup.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "printing/printer_stream.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "shared/shared_texts.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/number_field.h"
#include "toolkit/output.h"
#include "toolkit/screen_stack.h"
#include "toolkit/windows.h"

namespace zifra::shell {
namespace {

using toolkit::Text;

void ReportArguments() {
  platform::console::Write("\r\n" +
                           Tr("ZIFRA : Es werden keine Parameteraufrufe unterstützt !"_cp) +
                           "\r\n" + Tr("Mit beliebiger Taste weiter...") + "\r\n");
  // Waits for a key because the mode set and the desktop, which follow in StartUp, would wipe the
  // message away.
  toolkit::WaitAnyKey();
}

// Mode 3 is the 80 by 25 colour text mode, mode 7 the monochrome one. HandFieldColors and
// DrawDesktop read the scheme set here, so both have to run after it.
void SetDisplayMode() {
  bool color = toolkit::IsColorDisplay();
  platform::console::SetTextMode(color ? 3 : 7);
  shared::SetScheme(color ? shared::kColorDisplayScheme : shared::kMonochromeScheme);
}

void HandFieldColors() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::InputFieldColors() =
      toolkit::InputColors{s.LabelFg, s.LabelBg, s.FieldFg, s.FieldBg, s.FieldFreshBg};
}

Text ManualSearchPath() {
  Text path = platform::TheSystem().Environment("PATH");
  Text data = platform::TheSystem().DataDirectory();
  // The data directory goes last, with a colon only when something stands before it: "/usr/bin"
  // and "/opt/data" give "/usr/bin:/opt/data", while an empty PATH gives just "/opt/data".
  if (!data.empty()) path += (path.empty() ? "" : ":") + data;
  return path;
}

// The manual of the language spoken where one is found anywhere on the search, else the German
// one.
Text FindManual() {
  Text path = ManualSearchPath();
  Text own = toolkit::FindOnPath(Text(platform::RowOf(platform::SpokenLanguage()).manual), path);
  if (!own.empty()) return own;
  return toolkit::FindOnPath(Text(platform::RowOf(platform::kMessageIdLanguage).manual), path);
}

}  // namespace

void StartUp() {
  toolkit::StartScreenStack();
  printing::OpenPrinterStream();
  toolkit::StartToolkit();
  toolkit::StartMouse();
  platform::TheSpeaker().Silence();
  platform::TheSystem().SetBreakChecking(false);
  shared::SeedRandomFromClock();
  shared::SetVersionText(Text(platform::kVersion));
  toolkit::FullScreenWindow();
  toolkit::SetColors(pc_color::kLightGrey, pc_color::kBlack);
  platform::console::ClearWindow();
  if (platform::TheSystem().ArgumentCount() > 0) ReportArguments();
  SetDisplayMode();
  toolkit::ShowCursor(false);
  // Taken after the mode set and before DrawDesktop changes the colours, so that neither the old
  // mode's nor the desktop's attribute is kept as the normal one.
  shared::SetNormalAttribute(platform::console::Attribute());
  shared::SetManualPath(FindManual());
  shared::SetHelpEnabled(true);
  HandFieldColors();
  toolkit::SetClockEnabled(true);
  toolkit::SetHelpLineEnabled(true);
  toolkit::SetShadowsEnabled(true);
  DrawDesktop();
  toolkit::FullScreenWindow();
}

void DrawDesktop() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::SetColors(s.DesktopFg, s.DesktopBg);
  platform::console::ClearWindow();
  // Row 1 gets the desktop colours but no pattern. The pattern in row 24 is covered again by the
  // two-row window below.
  for (int row = 2; row <= 24; ++row) toolkit::WriteAt(1, row, shared::DesktopLine());
  toolkit::SetColors(pc_color::kWhite, pc_color::kBlue);
  toolkit::SetWindow(1, 24, 80, 25);
  platform::console::ClearWindow();
  // Positions now count from the window's corner, so row 1 is screen row 24. The banner is split
  // after 12 characters to leave a gap between its parts; a banner shorter than 12 would make
  // substr(12) throw.
  toolkit::WriteAt(6, 1, shared::Banner().substr(0, 12));
  toolkit::WriteAt(21, 1, shared::Banner().substr(12));
  toolkit::FullScreenWindow();
}

void ResetShell() {
  shared::ResetSharedState();
  ResetMainLoop();
  ResetMenus();
}

}  // namespace zifra::shell
