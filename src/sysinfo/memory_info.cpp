/*
 * Writes the memory report: conventional memory from the machine's own figures, then what the XMS
 * and EMS drivers answer. One register set travels by reference through all driver calls, so each
 * result has to be read before the next call overwrites it. Every driver section begins with a
 * presence test and ends early if that fails, because the later calls need a driver to answer
 * them. The lines follow one another at the cursor, so the order of the calls is the layout of the
 * screen.
 */
#include "sysinfo/memory_info.h"

#include <string_view>

#include "chartools/number_bases.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/shared_texts.h"
#include "sysinfo/hardware_queries.h"
#include "toolkit/dialogs.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::sysinfo {
namespace {

using platform::RegisterSet;
using platform::console::Write;
using toolkit::IntToStr;
using toolkit::Text;

constexpr std::uint8_t kXmsInstalled = 0x80;
constexpr std::uint8_t kAllExtendedMemoryAllocated = 0xA0;
constexpr std::uint8_t kEmsInterrupt = 0x67;
constexpr std::string_view kEmsDeviceName = "EMMXXXX0";
// With the colon and blank that Label adds, 42 + 2 = 44 cells stand before the value. The two
// conventional memory texts are spaced by hand to the same 44.
constexpr int kLabelWidth = 42;

std::uint8_t Low(std::uint16_t reg) {
  return static_cast<std::uint8_t>(reg & 0xFF);
}

std::uint8_t High(std::uint16_t reg) {
  return static_cast<std::uint8_t>(reg >> 8);
}

void LineEnd() {
  Write("\r\n");
}

void Line(std::string_view text) {
  Write(text);
  LineEnd();
}

// A label padded so that every value starts in column 45.
void Label(std::string_view text) {
  Write(Text(text) + toolkit::Spaces(kLabelWidth - static_cast<int>(text.size())) + ": ");
}

void ConventionalMemory() {
  platform::Machine& machine = platform::TheMachine();
  std::uint32_t total = machine.ConventionalMemoryKb() * 1024u;
  // A segment counts 16-byte paragraphs, and everything from the program's own segment upwards
  // counts as free. With 640 KB and segment 1000h this is 655360 - 65536 = 589824 bytes, or 576KB.
  std::uint32_t free = total - 16u * machine.ProgramSegment();
  Write(Tr(" Gesamter konventioneller Speicher (Byte) : ") + toolkit::PadLeft(IntToStr(total), 6) +
        " (" + IntToStr(total / 1024) + "KB)");
  LineEnd();
  Write(Tr(" Freier konventioneller Speicher (Byte)   : ") + toolkit::PadLeft(IntToStr(free), 6) +
        " (" + IntToStr(free / 1024) + "KB)");
  LineEnd();
}

// AX carries the function number in its high byte, so 0x0700 asks for function 07h. The other
// registers keep what the last call left in them. The same set is returned so that a result can be
// read in the same expression.
RegisterSet& CallXms(RegisterSet& registers, std::uint16_t ax) {
  registers.ax = ax;
  platform::TheMachine().CallXmsDriver(registers);
  return registers;
}

// Function 00h answers with the XMS version in AX, the driver's own revision in BX and 1 in DX if
// the high memory area exists. An error ends only this part; XmsReport goes on with the next one.
void XmsVersion(RegisterSet& registers) {
  Label(Tr(" XMS Version"));
  if (CallXms(registers, 0x0000).ax == 0) {
    Line(Tr("Fehler"));
    return;
  }
  WriteBcdVersion(registers.ax);
  LineEnd();
  Label(Tr(" XMM Version"));
  WriteBcdVersion(registers.bx);
  LineEnd();
  Label(" HMA");
  Line(YesNoText(registers.dx == 1));
}

void XmsA20(RegisterSet& registers) {
  Label(Tr(" A20 wird"));
  CallXms(registers, 0x0700);
  if (registers.ax == 1) {
    Line(Tr("genutzt"));
  } else if (registers.ax == 0) {
    // AX = 0 means both "line off" and "call failed"; only the error code in BL tells them apart.
    Line(Low(registers.bx) == 0 ? Tr("nicht genutzt") : Tr("FEHLER"));
  } else {
    Line(Tr("Nicht Erkannt"));
  }
}

void XmsFree(RegisterSet& registers) {
  Label(Tr(" Freier XMS Speicher"));
  CallXms(registers, 0x0800);
  // AX holds the largest free block and DX the total, both in KB. AX = 0 is an error only with a
  // code in BL, and even then not with A0h, which says that all memory is taken: that case is
  // written as plain figures.
  std::uint8_t bl = Low(registers.bx);
  if (registers.ax == 0 && bl != 0 && bl != kAllExtendedMemoryAllocated) {
    Line(Tr("Fehler"));
    return;
  }
  Line(IntToStr(registers.dx) + "KB");
  Label(Tr(" Größter verfügbarer Block"_cp));
  Line(IntToStr(registers.ax) + "KB");
}

void XmsReport(RegisterSet& registers) {
  Label(" XMS");
  bool installed = platform::TheMachine().XmsInstallationCheck() == kXmsInstalled;
  Line(YesNoText(installed));
  if (!installed) return;
  XmsVersion(registers);
  XmsA20(registers);
  XmsFree(registers);
}

// The name field of the driver's device header, made printable.
Text EmsDeviceName(std::uint32_t vector) {
  // Only the segment half of the vector is used, as a device header starts at offset 0 of the
  // driver's segment. Its name field is the eight bytes at offsets 10 to 17.
  auto segment = static_cast<std::uint16_t>(vector >> 16);
  Text name;
  for (std::uint16_t offset = 10; offset <= 17; ++offset) {
    name += PrintableChar(static_cast<char>(platform::TheMachine().MemoryByte(segment, offset)));
  }
  return name;
}

// The function number goes into AH with AL cleared, 42h becoming AX = 4200h. The driver returns
// its status in AH, where 0 is success.
std::uint8_t CallEms(RegisterSet& registers, std::uint8_t function) {
  registers.ax = static_cast<std::uint16_t>(function << 8);
  platform::TheMachine().CallEms(registers);
  return High(registers.ax);
}

// Status and version are reported independently, so an error in one still lets the next be asked.
// Only a failed page count ends the list, since both remaining figures come from that call.
void EmsFunctions(RegisterSet& registers) {
  Label(Tr(" Status"));
  if (std::uint8_t status = CallEms(registers, 0x40); status == 0) {
    // TRANSLATORS: up to 6 cells
    Line(Tr("Aktiv"));
  } else {
    ReportEmsError(status);
  }
  Label(Tr(" EMM Version"));
  if (std::uint8_t status = CallEms(registers, 0x46); status == 0) {
    // AL holds the version as two decimal digits, one in each half: 40h gives 64 / 16 = 4 and 64 %
    // 16 = 0, written as 4.0.
    Line(IntToStr(Low(registers.ax) / 16) + "." + IntToStr(Low(registers.ax) % 16));
  } else {
    ReportEmsError(status);
  }
  Label(Tr(" Gesamter EMS Speicher"));
  if (std::uint8_t status = CallEms(registers, 0x42); status != 0) {
    ReportEmsError(status);
    return;
  }
  // The driver counts pages of 16 KB, all of them in DX and the free ones in BX: 64 pages are
  // 1024KB.
  Line(IntToStr(16 * registers.dx) + "KB");
  Label(Tr(" Verfügbar"_cp));
  Line(IntToStr(16 * registers.bx) + "KB");
}

void EmsReport(RegisterSet& registers) {
  Label(" EMS");
  std::uint32_t vector = platform::TheMachine().InterruptVector(kEmsInterrupt);
  Line(YesNoText(vector != 0));
  if (vector == 0) return;
  Label(Tr(" Treiber"));
  Text name = EmsDeviceName(vector);
  Write(name);
  LineEnd();
  // A vector that is set may belong to some other program. The EMS calls are made only once the
  // name matches, so that no unknown handler is called.
  if (name != kEmsDeviceName) {
    Line(Tr(" Unbekannt"));
    return;
  }
  EmsFunctions(registers);
}

}  // namespace

void MemoryReport() {
  ConventionalMemory();
  RegisterSet registers;
  XmsReport(registers);
  EmsReport(registers);
}

void WriteBcdVersion(std::uint16_t version) {
  auto digit = [](unsigned nibble) { return Text(1, static_cast<char>('0' + (nibble & 0xF))); };
  // The tens digit of the main version appears only if it is not 0: 1234h is written as 12.34,
  // while 0350h starts directly with its 3.
  if (version > 0x0FFF) Write(digit(version >> 12));
  Write(digit(version >> 8) + "." + digit(version >> 4) + digit(version));
}

void ReportEmsError(std::uint8_t status) {
  Line(Tr("Expanded Memory Fehler (") + chartools::HexDigits(status, 2) + "h)");
}

void ShowMemoryInfo() {
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::OpenWindow(10, 4, 70, 22, scheme.WindowBg, scheme.FrameFg, true,
                      Tr(" Speicherinformatioen "));
  LineEnd();
  // MemoryReport writes in the current colours, so they are set after the window is opened and
  // before the report starts.
  toolkit::SetColors(scheme.TextFg, scheme.TextBg);
  MemoryReport();
  toolkit::MessageBox(25, 18, 15, 2, scheme.WindowBg, true, true, true, shared::HelpAnyKey());
}

}  // namespace zifra::sysinfo
