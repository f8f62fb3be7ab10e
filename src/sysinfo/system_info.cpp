/*
 * Builds the system information screen in three passes: some answers are gathered behind a small
 * progress window, then the main window is drawn with its boxes and labels, then a table of
 * positions and queries fills in the values. After that a loop keeps time and date current until a
 * key arrives. Labels, values and clock each carry their own coordinates, counted from the
 * window's corner, so a row that moves has to be moved in all of them.
 */
#include "sysinfo/system_info.h"

#include <functional>
#include <string_view>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/shared_texts.h"
#include "sysinfo/hardware_queries.h"
#include "sysinfo/processor.h"
#include "sysinfo/system_info_values.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::sysinfo {
namespace {

using toolkit::IntToStr;
using toolkit::Text;
using toolkit::WriteAt;

// What is asked behind the progress window.
struct EarlyAnswers {
  int weekday;
  int verify;
  int break_flag;
  Text mouse;
  int hard_disks;
  DriveBytes drive;
};

// One field of the screen: the query's text is right-aligned in width cells and the trailer
// follows. Width 0 is for texts that bring their own padding. A total of 512 in the row {26, 15,
// 10, " KB "} becomes seven blanks, "512" and " KB ".
struct Value {
  int column;
  int row;
  int width;
  std::string_view trailer;
  std::function<Text()> query;
};

int Weekday() {
  return platform::TheClock().Now().weekday;
}

// The drive must be asked this early because its label goes into the main window's texts. The
// other answers wait in the struct until WriteValues puts them on the screen.
EarlyAnswers AskBehindProgressWindow() {
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::OpenWindow(25, 13, 55, 14, scheme.WindowBg, scheme.FrameFg, true, Tr(" Bitte warten "));
  toolkit::SetColors(scheme.TextFg, scheme.TextBg);
  WriteAt(2, 1, Tr("Durchsuche auf :"));
  WriteAt(2, 2, Tr("DOS-FlaLOR..."));
  EarlyAnswers answers{};
  answers.weekday = Weekday();
  answers.verify = VerifyFlag();
  answers.break_flag = BreakFlag();
  // Each status text is written over the one before without clearing it.
  WriteAt(2, 2, Tr("Mausdaten..."));
  answers.mouse = MouseText();
  WriteAt(2, 2, Tr("Laufwerke..."));
  answers.hard_disks = HardDiskCount();
  answers.drive = CurrentDriveSpace();
  return answers;
}

// The blanks put every colon of the drive box in the 21st cell, whatever the word: with
// "(Akt.Laufw.)" these are 7 + 12 + 2 for the total, 5 + 12 + 4 for the free space and 9 + 11 + 1
// for the share in use.
void DrawLabels(const Text& drive_label) {
  struct Label {
    int column, row;
    Text text;
  };
  const Label labels[] = {
      {4, 3, Tr("Computertyp      :")},
      {4, 4, Tr("DOS Version      :")},
      {4, 5, Tr("Start-Videomodus :")},
      {4, 6, Tr("Parallele Ports  :")},
      {4, 7, Tr("Serielle Ports   :")},
      {4, 8, Tr("Maus (Buttons)   :")},
      {4, 9, Tr("Joystick         :")},
      {4, 10, Tr("BIOS-Datum       :")},
      {45, 3, Tr("Prozessor    :")},
      {45, 4, Tr("Coprozessor  :")},
      {45, 5, Tr("Monitor      :")},
      {45, 6, Tr("Verify ist   :")},
      {45, 7, Tr("^C Prüfung   :"_cp)},
      {45, 8, Tr("Zeit         :")},
      {45, 9, Tr("Datum        :")},
      {45, 12, Tr("Log. Laufwerke :")},
      {45, 13, Tr("Lastdrive      :")},
      {45, 14, Tr("Drucker online :")},
      {45, 15, Tr("BIOS Erw.Tast. :")},
      {45, 16, Tr("Erw.Tast.vorh. :")},
      {4, 13, Tr("Disketten-Laufwerke :")},
      {4, 14, Tr("Festplatten         :")},
      {4, 15, Tr("Gesamt ") + drive_label + " :"},
      {4, 16, Tr("Belegt ") + drive_label + " :"},
      {4, 17, Tr("Frei ") + drive_label + "   :"},
      {4, 18, Tr("Belegt zu") + toolkit::Spaces(11) + ":"},
  };
  for (const Label& label : labels) WriteAt(label.column, label.row, label.text);
}

void DrawMainWindow(const Text& drive_label) {
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::OpenWindow(2, 3, 79, 22, scheme.WindowBg, scheme.FrameFg, true,
                      Tr(" Systeminformationen "));
  // Each box spans just the rows of the labels it holds, 3 to 10, 3 to 9, 13 to 18 and 12 to 16,
  // so an added label row needs a taller box.
  toolkit::DrawBox(3, 3, 40, 10, scheme.AccentFg, {}, false, "");
  toolkit::DrawBox(44, 3, 76, 9, scheme.AccentFg, {}, false, "");
  toolkit::DrawBox(3, 13, 40, 18, scheme.AccentFg, {}, false, "");
  toolkit::DrawBox(44, 12, 76, 16, scheme.AccentFg, {}, false, "");
  toolkit::SetColors(scheme.TextFg, scheme.TextBg);
  DrawLabels(drive_label);
}

Text DosVersionText() {
  platform::DosVersionNumber version = DosVersion();
  // Padded here instead of in the table so that the points line up under the other values: version
  // 5.0 takes 14 + 1 + 1 = 16 cells, the width its neighbours have.
  return toolkit::PadLeft(IntToStr(version.major), 14) + "." + IntToStr(version.minor);
}

Text VideoModeValue() {
  int mode = StartupVideoMode();
  // For a one-digit mode this fills 1 + 1 + 2 + 13 = 17 cells, as many as a neighbour of width 16
  // with its one-blank trailer; hence width 0 and no trailer in the table.
  return " " + IntToStr(mode) + ": " + toolkit::PadLeft(VideoModeText(mode), 13);
}

Text DateWithWeekday(int weekday) {
  // Only day, month and year are read here. The weekday comes from the caller, who asked the clock
  // for it separately.
  platform::LocalTime now = platform::TheClock().Now();
  return DateText(weekday, now.day, now.month, now.year);
}

// Each position is reached first, then its query runs, so that a report lands there.
void WriteValues(const EarlyAnswers& answers) {
  // After a failed drive query both sizes are -1, and -1 / 1024 is cut to 0, so the drive fields
  // show zeros beside the error label.
  DriveFigures figures = FiguresOf(answers.drive);
  // Turns a query that returns a number into one that returns text, so that it fits the table.
  auto count = [](int (*query)()) { return [query] { return IntToStr(query()); }; };
  // The queries hold answers and figures by reference. That works because the table is used up
  // before this function returns; it must not be kept any longer.
  const Value values[] = {
      {23, 3, 16, " ", ComputerTypeText},
      {23, 4, 0, " ", DosVersionText},
      {23, 5, 0, "", VideoModeValue},
      {23, 6, 16, " ", count(ParallelPortCount)},
      {23, 7, 16, " ", count(SerialPortCount)},
      {23, 8, 16, " ", [&] { return answers.mouse; }},
      {23, 9, 16, " ", [] { return YesNoText(JoystickPresent()); }},
      {23, 10, 16, " ", BiosDateText},
      {60, 3, 15, " ", CpuName},
      {60, 4, 15, " ", CoprocessorName},
      {60, 5, 15, " ", [] { return toolkit::IsColorDisplay() ? Tr("Farbig") : Tr("Zweifarbig"); }},
      {60, 6, 15, " ", [&] { return OnOffText(answers.verify != 0); }},
      {60, 7, 15, " ", [&] { return OnOffText(answers.break_flag != 0); }},
      {60, 8, 15, " ", toolkit::TimeString},
      {60, 9, 15, " ", [&] { return DateWithWeekday(answers.weekday); }},
      {26, 13, 13, " ", count(FloppyDriveCount)},
      {26, 14, 13, " ", [&] { return IntToStr(answers.hard_disks); }},
      {26, 15, 10, " KB ", [&] { return IntToStr(figures.total_kb); }},
      {26, 16, 10, " KB ", [&] { return IntToStr(figures.used_kb); }},
      {26, 17, 10, " KB ", [&] { return IntToStr(figures.free_kb); }},
      {26, 18, 0, " % ", [&] { return toolkit::RealToStr(figures.used_percent, 11, 1); }},
      {62, 12, 13, " ", [] { return toolkit::TrimRight(LogicalDrivesText()); }},
      {62, 13, 13, " ", LastDriveText},
      {62, 14, 13, " ", [] { return YesNoText(PrinterOnline()); }},
      {62, 15, 13, " ", [] { return YesNoText(ExtendedKeyboardBios()); }},
      {62, 16, 13, " ", [] { return YesNoText(ExtendedKeyboardPresent()); }},
  };
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::SetColors(scheme.ContentFg, scheme.ContentBg);
  for (const Value& value : values) {
    // CpuName writes a report at the cursor for a processor it cannot identify. Running the query
    // before this move would put that report in the field before.
    platform::console::GotoXY(value.column, value.row);
    Text text = value.query();
    // The table's order is also the order in which the hardware is asked.
    platform::console::Write(toolkit::PadLeft(text, value.width) + Text(value.trailer));
  }
}

void RunClock() {
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::SetColors(scheme.ContentFg, scheme.ContentBg);
  // Redraws without a pause until a key is waiting. The key is only looked at here, not taken from
  // the buffer.
  while (!platform::KeyPressed()) {
    // Asked anew in each round, so weekday and date both move on when midnight passes while the
    // screen is open. Positions and widths repeat those of the two clock rows in WriteValues.
    int weekday = Weekday();
    platform::console::GotoXY(60, 8);
    platform::console::Write(toolkit::PadLeft(toolkit::TimeString(), 15) + " ");
    platform::console::GotoXY(60, 9);
    platform::console::Write(toolkit::PadLeft(DateWithWeekday(weekday), 15) + " ");
  }
}

}  // namespace

// The message box comes before the clock because RunClock does not return until a key is pressed,
// and the user has to see the hint by then.
void ShowSystemInfo() {
  EarlyAnswers answers = AskBehindProgressWindow();
  DrawMainWindow(DriveLabel(answers.drive));
  WriteValues(answers);
  toolkit::MessageBox(55, 19, 15, 2, shared::Scheme().WindowBg, true, true, false,
                      shared::HelpAnyKey());
  RunClock();
  // Removes the key that ended the clock, so that the menu does not take it as its own input.
  toolkit::FlushKeys();
}

}  // namespace zifra::sysinfo
