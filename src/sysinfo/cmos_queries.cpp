/*
 * Turns raw CMOS registers into the texts of the CMOS screen. Each text function first asks
 * CmosPresent and gives the "unknown" text without reading a register when there is no CMOS;
 * ReadCmos itself makes no such check. The rest is unpacking: two bits, a nibble or a pair of
 * registers picks a name or forms a number.
 */
#include "sysinfo/cmos_queries.h"

#include "chartools/number_bases.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "toolkit/text.h"

namespace zifra::sysinfo {
namespace {

using toolkit::Text;

constexpr std::uint8_t kFloppyTypes = 0x10;
constexpr std::uint8_t kHardDiskTypes = 0x12;
constexpr std::uint8_t kEquipment = 0x14;
constexpr std::uint8_t kBaseMemoryLow = 0x15;
constexpr std::uint8_t kExtendedMemoryLow = 0x17;
constexpr std::uint8_t kDisk0ExtendedType = 0x19;
constexpr std::uint8_t kDisk1ExtendedType = 0x1A;
constexpr std::uint8_t kFirstSummed = 0x10;
constexpr std::uint8_t kLastSummed = 0x2D;
constexpr std::uint8_t kChecksumHigh = 0x2E;
constexpr std::uint8_t kChecksumLow = 0x2F;
// A hard disk type nibble of 15 says the type is in a register of its own.
constexpr int kExtendedTypeNibble = 15;

Text Unknown() {
  return Tr("CMOS UNBEKANNT !");
}

int Word(std::uint8_t low_register) {
  // Low byte first: 0x80 and then 0x02 give 128 + 2 * 256 = 640.
  return ReadCmos(low_register) + 256 * ReadCmos(static_cast<std::uint8_t>(low_register + 1));
}

}  // namespace

bool CmosPresent() {
  return platform::TheMachine().CmosPresent();
}

std::uint8_t ReadCmos(std::uint8_t reg) {
  return platform::TheMachine().ReadCmos(reg);
}

Text CmosVideoText() {
  static const Text kNames[] = {"EGA/VGA", "CGA 40", "CGA 80", "Mono"};
  if (!CmosPresent()) return Unknown();
  // The shift binds tighter than the mask, so bits 4 and 5 remain: 0x2D gives 2, "CGA 80". The
  // mask keeps the index within the four names.
  return kNames[ReadCmos(kEquipment) >> 4 & 0x3];
}

bool CmosCoprocessorFlag() {
  // A missing CMOS gives false, the same as a clear bit.
  return CmosPresent() && (ReadCmos(kEquipment) & 0x02) != 0;
}

Text FloppyTypeText(FloppyDrive drive) {
  static const Text kNames[] = {TrMark("Keines"), "5¼\" 360 KB"_cp,  "5¼\" 1.2 MB"_cp,
                                "3½\" 720 KB"_cp, "3½\" 1.44 MB"_cp, "3½\" 2.88 MB"_cp};
  if (!CmosPresent()) return Unknown();
  std::uint8_t types = ReadCmos(kFloppyTypes);
  // Drive A has the high nibble and B the low one: 0x42 means 1.44 MB for A and 1.2 MB for B.
  int type = drive == FloppyDrive::kA ? types >> 4 : types & 0x0F;
  // A nibble can reach 15, so 6 and above have no name and are shown as hexadecimal digits.
  if (type < 6) return Tr(kNames[type]);
  return Tr("Unbek. ->") + chartools::HexDigits(static_cast<std::uint16_t>(type), 2);
}

Text HardDiskTypeText(HardDisk disk) {
  if (!CmosPresent()) return Unknown();
  std::uint8_t types = ReadCmos(kHardDiskTypes);
  bool first = disk == HardDisk::kDisk0;
  int type = first ? types >> 4 : types & 0x0F;
  // With 0xF0 disk 0 takes its type from register 0x19, while disk 1 has type 0 and is reported as
  // none.
  if (type == kExtendedTypeNibble) type = ReadCmos(first ? kDisk0ExtendedType : kDisk1ExtendedType);
  if (type == 0) return Tr("Keine");
  // TRANSLATORS: up to 5 cells
  return Tr("Typ ") + toolkit::IntToStr(type);
}

Text CmosMemoryText(MemoryKind kind) {
  if (!CmosPresent()) return Unknown();
  int kb = Word(kind == MemoryKind::kBase ? kBaseMemoryLow : kExtendedMemoryLow);
  return toolkit::PadLeft(toolkit::IntToStr(kb), 5) + " KB";
}

Text CmosChecksumText() {
  if (!CmosPresent()) return Unknown();
  std::uint16_t sum = 0;
  for (int reg = kFirstSummed; reg <= kLastSummed; ++reg) {
    // Thirty registers of at most 255 add up to no more than 7650, so the 16-bit sum cannot wrap.
    sum = static_cast<std::uint16_t>(sum + ReadCmos(static_cast<std::uint8_t>(reg)));
  }
  // The checksum is stored with its high byte first, the reverse of the memory sizes, so Word
  // would swap it.
  int stored = ReadCmos(kChecksumHigh) * 256 + ReadCmos(kChecksumLow);
  return sum == stored ? "OK" : Tr("Fehlerhaft !");
}

}  // namespace zifra::sysinfo
