/*
 * Identifies the processor and coprocessor by probes whose outcome differs between generations.
 * IdentifyCpu rules out classes step by step, so a later probe relies on what the earlier ones
 * excluded, and a probe without an answer ends in kNotIdentified. The name functions turn classes
 * into texts. The start-up coprocessor class is found once and kept until ResetProcessorInfo.
 */
#include "sysinfo/processor.h"

#include <compare>
#include <optional>

#include "chartools/number_bases.h"
#include "platform/console.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace zifra::sysinfo {
namespace {

using toolkit::Text;

constexpr std::uint8_t k80286 = 6;
constexpr std::uint8_t k80386 = 7;
constexpr std::uint8_t k80486 = 8;
constexpr std::uint32_t kHighFlags = 0xF000;
constexpr std::uint32_t kAlignmentCheck = 1u << 18;

std::optional<std::uint8_t> startup_fpu;

// An 8-bit bus fetches 4 bytes ahead, a 16-bit bus 6.
std::uint8_t ByBusWidth(std::uint8_t narrow, std::uint8_t wide) {
  std::optional<int> queue = platform::TheMachine().PrefetchQueueBytes();
  if (!queue) return kNotIdentified;
  if (*queue <= 4) return narrow;
  return *queue == 6 ? wide : kNotIdentified;
}

// Pre: the processor is an 80286 or later.
std::uint8_t IdentifyByFlags() {
  platform::Machine& machine = platform::TheMachine();
  std::optional<std::uint32_t> flags = machine.Flags();
  if (!flags) return kNotIdentified;
  std::optional<std::uint32_t> cleared = machine.FlagsAfterWrite(*flags & ~kHighFlags);
  // Bits 12 to 15 stuck at 1 are the mark of an 8086-type processor, which the precondition
  // excludes.
  if (!cleared || (*cleared & kHighFlags) == kHighFlags) return kNotIdentified;
  std::optional<std::uint32_t> set = machine.FlagsAfterWrite(*flags | kHighFlags);
  if (!set) return kNotIdentified;
  // An 80286 in real mode keeps these bits at 0 whatever is written.
  if ((*set & kHighFlags) == 0) return k80286;
  std::optional<std::uint32_t> toggled = machine.FlagsAfterWrite(*flags ^ kAlignmentCheck);
  if (!toggled) return kNotIdentified;
  // Bit 18 follows the toggle on an 80486; an 80386 leaves it unchanged.
  return ((*toggled ^ *flags) & kAlignmentCheck) != 0 ? k80486 : k80386;
}

}  // namespace

std::uint8_t IdentifyCpu() {
  platform::Machine& machine = platform::TheMachine();
  std::optional<bool> loses_prefix = machine.RepeatLosesPrefix();
  if (!loses_prefix) return kNotIdentified;
  if (*loses_prefix) return ByBusWidth(0, 1);
  std::optional<std::uint8_t> shifted = machine.ShiftFFBy32();
  if (!shifted) return kNotIdentified;
  // The V20 and V30 use the full count, so 32 shifts empty 0xFF; from the 80186 on it is taken
  // modulo 32 and 0xFF stays. The 8088 and 8086 would also give 0, so they must be ruled out
  // first.
  if (*shifted == 0) return ByBusWidth(2, 3);
  std::optional<bool> decremented = machine.PushStoresDecrementedSp();
  if (!decremented) return kNotIdentified;
  // Up to the 80186, PUSH SP stores the decremented value; the 80286 and later store the old one.
  if (*decremented) return ByBusWidth(4, 5);
  return IdentifyByFlags();
}

std::uint8_t IdentifyFpu() {
  std::uint16_t word = platform::TheMachine().FpuControlWordAfterInit();
  // Initialisation puts 0x03 in the high byte; anything else counts as no coprocessor.
  if (word >> 8 != 0x03) return 0;
  if (word == 0x03FF) return 1;
  if (word != 0x037F) return kNotIdentified;
  // The 80287 and 80387 share 0x037F, so infinities decide: the 80287 starts with both equal, the
  // 80387 puts minus below plus.
  std::partial_ordering order = platform::TheMachine().FpuInfinityOrder();
  if (order == std::partial_ordering::equivalent) return 2;
  return order == std::partial_ordering::less ? 3 : kNotIdentified;
}

Text CpuName() {
  static const Text kNames[] = {"Intel 8088",  "Intel 8086",  "Nec V20",     "Nec V30",
                                "Intel 80188", "Intel 80186", "Intel 80286", "Intel i80386"};
  std::uint8_t cpu = IdentifyCpu();
  // The table covers classes 0 to 7. Above it, the 80486 is named by its coprocessor, and 0xFF is
  // reported at the cursor.
  if (cpu < k80486) return kNames[cpu];
  if (cpu == k80486) return IdentifyFpu() != 0 ? "Intel i80486" : "Intel 80486SX";
  ReportUnknown("CPU", cpu, 2);
  return "";
}

Text CoprocessorName() {
  static constexpr const char* kNames[] = {TrMark("Keiner"), "8087", "80287", "80387"};
  if (CpuName().find("486") != Text::npos) return Tr("Integriert");
  // StartupFpuClass turns kNotIdentified into 0, so the index stays within the four names.
  return Tr(kNames[StartupFpuClass()]);
}

std::uint8_t StartupFpuClass() {
  // An unidentified coprocessor has no name of its own; it counts as none.
  if (!startup_fpu) {
    std::uint8_t fpu = IdentifyFpu();
    startup_fpu = fpu == kNotIdentified ? 0 : fpu;
  }
  return *startup_fpu;
}

void ReportUnknown(std::string_view name, std::uint16_t value, int digits) {
  platform::console::Write(Tr("(Unbekannt") + " " + Text(name) + " " +
                           chartools::HexDigits(value, digits) + ")\r\n");
}

void ResetProcessorInfo() {
  startup_fpu.reset();
}

}  // namespace zifra::sysinfo
