// The memory screen: conventional memory, the XMS driver and the EMS driver.
#pragma once

#include <cstdint>

namespace zifra::sysinfo {

void ShowMemoryInfo();
// Writes the report line by line at the cursor in the current colours.
void MemoryReport();
// A binary-coded-decimal version such as 0350h as 3.50, at the cursor.
void WriteBcdVersion(std::uint16_t version);
// Writes the EMS error text in place of a value and ends the line.
void ReportEmsError(std::uint8_t status);

}  // namespace zifra::sysinfo
