/*
 * Shows the CMOS values as a table in a window and waits at a button. Each row pairs a label with
 * a function that supplies its text, so ShowCmosInfo needs no knowledge of single values, and a
 * new line on the screen is a new row in the table. The values are read afresh each time the
 * screen opens.
 */
#include "sysinfo/cmos_info.h"

#include "platform/console.h"
#include "platform/messages.h"
#include "shared/color_scheme.h"
#include "shared/shared_texts.h"
#include "sysinfo/cmos_queries.h"
#include "sysinfo/hardware_queries.h"
#include "toolkit/dialogs.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::sysinfo {
namespace {

using toolkit::Text;

// The row counts inside the window. The label is the German original, translated when drawn, and
// value must be a plain function or a lambda without captures to fit the pointer.
struct CmosRow {
  int row;
  const char* label;
  Text (*value)();
};

// The gaps in the row numbers, at 5, 8, 11 and 14, are blank lines between groups.
constexpr CmosRow kRows[] = {
    {3, TrMark("Video Typ       :"), CmosVideoText},
    {4, TrMark("Coprozessor     :"), [] { return YesNoText(CmosCoprocessorFlag()); }},
    {6, TrMark("Laufwerk A      :"), [] { return FloppyTypeText(FloppyDrive::kA); }},
    {7, TrMark("Laufwerk B      :"), [] { return FloppyTypeText(FloppyDrive::kB); }},
    {9, TrMark("Festplatte 0    :"), [] { return HardDiskTypeText(HardDisk::kDisk0); }},
    {10, TrMark("Festplatte 1    :"), [] { return HardDiskTypeText(HardDisk::kDisk1); }},
    {12, TrMark("Hauptspeicher   :"), [] { return CmosMemoryText(MemoryKind::kBase); }},
    {13, TrMark("Extended RAM    :"), [] { return CmosMemoryText(MemoryKind::kExtended); }},
    {15, TrMark("CMOS Checksumme :"), CmosChecksumText},
};

}  // namespace

void ShowCmosInfo() {
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::OpenWindow(18, 4, 62, 22, scheme.WindowBg, scheme.FrameFg, true,
                      Tr(" CMOS Informationen "));
  toolkit::DrawBox(3, 3, 43, 15, scheme.AccentFg, {}, false, "");
  toolkit::SetColors(scheme.TextFg, scheme.TextBg);
  // Labels and values go in separate passes, so the colours are set only once for each.
  for (const CmosRow& row : kRows) toolkit::WriteAt(4, row.row, Tr(row.label));
  toolkit::SetColors(scheme.ContentFg, scheme.ContentBg);
  for (const CmosRow& row : kRows) {
    platform::console::GotoXY(22, row.row);
    // Right-aligned in 20 cells from column 22: "OK" gets 18 blanks before it.
    platform::console::Write(toolkit::PadLeft(row.value(), 20) + " ");
  }
  toolkit::MessageBox(17, 18, 15, 2, scheme.WindowBg, true, true, true, shared::HelpAnyKey());
}

}  // namespace zifra::sysinfo
