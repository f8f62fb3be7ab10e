#include "sysinfo/memory_info.h"

#include <string_view>

#include "chartools/number_bases.h"
#include "platform/console.h"
#include "platform/cp437.h"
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
void Label(std::string_view text, int blanks) {
  Write(Text(text) + toolkit::Spaces(blanks) + ": ");
}

void ConventionalMemory() {
  platform::Machine& machine = platform::TheMachine();
  std::uint32_t total = machine.ConventionalMemoryKb() * 1024u;
  std::uint32_t free = total - 16u * machine.ProgramSegment();
  Write(" Gesamter konventioneller Speicher (Byte) : " + toolkit::PadLeft(IntToStr(total), 6) +
        " (" + IntToStr(total / 1024) + "KB)");
  LineEnd();
  Write(" Freier konventioneller Speicher (Byte)   : " + toolkit::PadLeft(IntToStr(free), 6) +
        " (" + IntToStr(free / 1024) + "KB)");
  LineEnd();
}

RegisterSet& CallXms(RegisterSet& registers, std::uint16_t ax) {
  registers.ax = ax;
  platform::TheMachine().CallXmsDriver(registers);
  return registers;
}

void XmsVersion(RegisterSet& registers) {
  Label(" XMS Version", 30);
  if (CallXms(registers, 0x0000).ax == 0) {
    Line("Fehler");
    return;
  }
  WriteBcdVersion(registers.ax);
  LineEnd();
  Label(" XMM Version", 30);
  WriteBcdVersion(registers.bx);
  LineEnd();
  Label(" HMA", 38);
  Line(YesNoText(registers.dx == 1));
}

void XmsA20(RegisterSet& registers) {
  Label(" A20 wird", 33);
  CallXms(registers, 0x0700);
  if (registers.ax == 1) {
    Line("genutzt");
  } else if (registers.ax == 0) {
    Line(Low(registers.bx) == 0 ? "nicht genutzt" : "FEHLER");
  } else {
    Line("Nicht Erkannt");
  }
}

void XmsFree(RegisterSet& registers) {
  Label(" Freier XMS Speicher", 22);
  CallXms(registers, 0x0800);
  std::uint8_t bl = Low(registers.bx);
  if (registers.ax == 0 && bl != 0 && bl != kAllExtendedMemoryAllocated) {
    Line("Fehler");
    return;
  }
  Line(IntToStr(registers.dx) + "KB");
  Label(" Größter verfügbarer Block"_cp, 16);
  Line(IntToStr(registers.ax) + "KB");
}

void XmsReport(RegisterSet& registers) {
  Label(" XMS", 38);
  if (platform::TheMachine().XmsInstallationCheck() != kXmsInstalled) {
    Line("Nein");
    return;
  }
  Line("Ja");
  XmsVersion(registers);
  XmsA20(registers);
  XmsFree(registers);
}

// The name field of the driver's device header, made printable.
Text EmsDeviceName(std::uint32_t vector) {
  auto segment = static_cast<std::uint16_t>(vector >> 16);
  Text name;
  for (std::uint16_t offset = 10; offset <= 17; ++offset) {
    name += PrintableChar(static_cast<char>(platform::TheMachine().MemoryByte(segment, offset)));
  }
  return name;
}

std::uint8_t CallEms(RegisterSet& registers, std::uint8_t function) {
  registers.ax = static_cast<std::uint16_t>(function << 8);
  platform::TheMachine().CallEms(registers);
  return High(registers.ax);
}

void EmsFunctions(RegisterSet& registers) {
  Label(" Status", 35);
  if (std::uint8_t status = CallEms(registers, 0x40); status == 0) {
    Line("Aktiv");
  } else {
    ReportEmsError(status);
  }
  Label(" EMM Version", 30);
  if (std::uint8_t status = CallEms(registers, 0x46); status == 0) {
    Line(IntToStr(Low(registers.ax) / 16) + "." + IntToStr(Low(registers.ax) % 16));
  } else {
    ReportEmsError(status);
  }
  Label(" Gesamter EMS Speicher", 20);
  if (std::uint8_t status = CallEms(registers, 0x42); status != 0) {
    ReportEmsError(status);
    return;
  }
  Line(IntToStr(16 * registers.dx) + "KB");
  Label(" Verfügbar"_cp, 32);
  Line(IntToStr(16 * registers.bx) + "KB");
}

void EmsReport(RegisterSet& registers) {
  Label(" EMS", 38);
  std::uint32_t vector = platform::TheMachine().InterruptVector(kEmsInterrupt);
  if (vector == 0) {
    Line("Nein");
    return;
  }
  Line("Ja");
  Label(" Treiber", 34);
  Text name = EmsDeviceName(vector);
  Write(name);
  LineEnd();
  if (name != kEmsDeviceName) {
    Line(" Unbekannt");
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
  if (version > 0x0FFF) Write(digit(version >> 12));
  Write(digit(version >> 8) + "." + digit(version >> 4) + digit(version));
}

void ReportEmsError(std::uint8_t status) {
  Line("Expanded Memory Fehler (" + chartools::HexDigits(status, 2) + "h)");
}

void ShowMemoryInfo() {
  const shared::ColorScheme& scheme = shared::Scheme();
  toolkit::OpenWindow(10, 4, 70, 22, scheme.WindowBg, scheme.FrameFg, true,
                      " Speicherinformatioen ");
  LineEnd();
  toolkit::SetColors(scheme.TextFg, scheme.TextBg);
  MemoryReport();
  toolkit::MessageBox(25, 18, 15, 2, scheme.WindowBg, true, true, true, shared::HelpAnyKey());
}

}  // namespace zifra::sysinfo
