// What the CMOS setup memory says about the machine. Every query asks for the CMOS anew and
// reads its registers on demand.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::sysinfo {

enum class FloppyDrive { kA, kB };
enum class HardDisk { kDisk0, kDisk1 };
enum class MemoryKind { kBase, kExtended };

bool CmosPresent();
std::uint8_t ReadCmos(std::uint8_t reg);
toolkit::Text CmosVideoText();
bool CmosCoprocessorFlag();
toolkit::Text FloppyTypeText(FloppyDrive drive);
toolkit::Text HardDiskTypeText(HardDisk disk);
toolkit::Text CmosMemoryText(MemoryKind kind);
toolkit::Text CmosChecksumText();

}  // namespace zifra::sysinfo
