/*
 * Reads the manual file and hands its split lines to the manual's line store, with a note shown
 * meanwhile. A missing path and a failed read end alike: an error box, help switched off and no
 * lines set.
 */
#include "manual/manual_loader.h"

#include <string>

#include "manual/manual_lines.h"
#include "platform/console.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "shared/shared_texts.h"
#include "toolkit/dialogs.h"
#include "toolkit/output.h"
#include "toolkit/windows.h"

namespace zifra::manual {
namespace {

void ReportMissingManual() {
  toolkit::OpenWindow(18, 10, 62, 15, 4, 14, true, Tr(" Fehler "));
  toolkit::WriteAt(2, 2, Tr("Handbuch nicht gefunden oder fehlerhaft !"));
  toolkit::WriteAt(2, 3, Tr("Hilfe wurde im Programm deaktiviert !"));
  shared::SetHelpEnabled(false);
  toolkit::MessageBox(16, 5, 15, 2, 4, true, true, true, shared::HelpAnyKey());
}

}  // namespace

void LoadManual() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(31, 13, 49, 13, s.WindowBg, s.FrameFg, true, "");
  toolkit::SetColors(s.TextFg, s.TextBg);
  // TRANSLATORS: up to 18 cells
  platform::console::Write(Tr(" Lade Handbuch..."));
  // Reading does not wait for a key, so nothing else would show the note while it lasts.
  platform::PresentScreen();
  std::string contents;
  const toolkit::Text& path = shared::ManualPath();
  // The empty path is tested first, so no read is tried without a name. An empty file that reads
  // successfully is no error: SplitManual gives one empty line.
  if (path.empty() || !platform::TheSystem().ReadFile(path, contents, kMaxManualBytes)) {
    ReportMissingManual();
    return;
  }
  SetManualLines(SplitManual(contents));
}

}  // namespace zifra::manual
