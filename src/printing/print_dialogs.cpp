/*
 * Leads the user into a print and reports one that failed. The confirmation repeats question and
 * printer trial until the printer answers or the user declines, and on success leaves a progress
 * window open for the caller to write in. The error report can appear over any screen, because it
 * saves and restores what lies beneath.
 */
#include "printing/print_dialogs.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "printing/printer_stream.h"
#include "shared/color_scheme.h"
#include "shared/screen_slots.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/screen_stack.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::printing {
namespace {

namespace console = platform::console;
using toolkit::WriteAt;

constexpr std::size_t kTitleWidth = 37;
// Added to a foreground colour, this sets the blink bit of the text attribute: 14 becomes 142.
constexpr int kBlink = 128;
// The printer's own initialise command, ESC "@".
constexpr std::string_view kInitialiseCommand = "\x1b@";

// Clearing the window first removes the trial message that a failed attempt left in row 8. The
// title is copied because it is shortened in place.
void DrawQuestion(std::string_view title, bool not_ready) {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::SetColors(s.TextFg, s.TextBg);
  console::ClearWindow();
  toolkit::Text shown(title);
  toolkit::Truncate(shown, kTitleWidth);
  WriteAt(2, 2, shown);
  WriteAt(2, 4, not_ready ? Tr("Erneuter Versuch ?") : Tr("Wollen Sie das Drucken starten ?"));
  if (not_ready) WriteAt(2, 8, Tr("Fehler : Drucker nicht bereit !"));
}

// One attempt to reach the printer: its status, then its initialise command.
bool PrinterAnswers() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::WriteAtColored(2, 8, s.TextFg + kBlink, s.TextBg,
                          Tr("Versuche, den Drucker anzusprechen..."));
  toolkit::FlushKeys();
  // A printer that is not ready gets no bytes at all.
  if (!PrinterReady()) return false;
  PrinterWrite(kInitialiseCommand);
  // Reading the result also clears it, so a failed attempt does not spoil the next one or the list
  // that follows.
  return PrinterIoResult() == 0;
}

void OpenProgressWindow() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(19, 11, 61, 17, s.WindowBg, s.FrameFg, true, "");
  toolkit::SetColors(s.TextFg, s.TextBg);
  // The two line ends put the cursor on the third row, where the caller may add its hint about the
  // abort key.
  console::Write(Tr(" Drucke...") + "\r\n\r\n");
}

}  // namespace

bool ConfirmPrint(std::string_view title) {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(19, 10, 61, 18, s.WindowBg, s.FrameFg, true, Tr(" Drucken "));
  toolkit::ShowHelpLine(Tr("Wählen Sie, ob Sie den Druck starten wollen oder nicht"_cp),
                        toolkit::kHelpShow);
  bool not_ready = false;
  while (true) {
    DrawQuestion(title, not_ready);
    // Declining is the only way out while the printer stays silent. The windows are not closed
    // here.
    if (!toolkit::AskYesNo(7, 6, 5, 15, 0, 2, 14, s.WindowBg, true, true, "")) return false;
    if (PrinterAnswers()) break;
    toolkit::Beep(300, 30);
    // Stays set for all further rounds, which then ask about a retry and show the error.
    not_ready = true;
  }
  OpenProgressWindow();
  return true;
}

void ReportPrintError() {
  const shared::ColorScheme& s = shared::Scheme();
  // Must come before the window opens, or the restore at the end would bring back the box itself.
  toolkit::SaveScreen(shared::kPrintErrorSlot);
  toolkit::OpenWindow(11, 11, 69, 16, s.WindowBg, s.FrameFg, true, " Hmm... ");
  toolkit::SetColors(s.TextFg, s.TextBg);
  WriteAt(2, 2, Tr("Es ist ein Fehler während des Druckens aufgetreten !"_cp));
  WriteAt(2, 3, Tr("Der Druck kann jetzt nicht mehr fortgesetzt werden !"));
  toolkit::MessageBox(22, 5, 15, 2, s.WindowBg, true, true, true, "");
  platform::TheSpeaker().Silence();
  toolkit::RestoreScreen(shared::kPrintErrorSlot, true);
}

}  // namespace zifra::printing
