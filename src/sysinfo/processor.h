// Which processor and coprocessor the machine has, from their own behaviour.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/text.h"

namespace zifra::sysinfo {

// CpuClass: 0 8088, 1 8086, 2 V20, 3 V30, 4 80188, 5 80186, 6 80286, 7 80386, 8 80486.
// FpuClass: 0 none, 1 8087, 2 80287, 3 80387.
inline constexpr std::uint8_t kNotIdentified = 0xFF;

std::uint8_t IdentifyCpu();
std::uint8_t IdentifyFpu();
// The processor's name; an unidentified one is reported at the cursor and has the empty name.
toolkit::Text CpuName();
toolkit::Text CoprocessorName();
// The coprocessor class found at the first question, 0 to 3.
std::uint8_t StartupFpuClass();
// Writes "(Unbekannt <name> <hex value>)" at the cursor and ends the line.
void ReportUnknown(std::string_view name, std::uint16_t value, int digits);
// Forgets the coprocessor found, as before the program's start.
void ResetProcessorInfo();

}  // namespace zifra::sysinfo
