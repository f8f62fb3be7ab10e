#include "platform/host/machine/processor.h"

#include <vector>

namespace zifra::platform::host {

#if defined(__x86_64__)

// The stack pushes below lie in the red zone that the compiler may use; the asm steps over it.

std::optional<bool> HostRepeatLosesPrefix() {
  constexpr std::uint64_t kIterations = 65535;
  std::vector<unsigned char> buffer(kIterations);
  const unsigned char* source = buffer.data();
  std::uint64_t count = kIterations;
  unsigned char last = 0;
  // ES prefix (26h) in front of the repeat prefix.
  asm volatile(".byte 0x26\n\trep lodsb" : "+S"(source), "+c"(count), "=a"(last) : : "memory");
  return count != 0;
}

std::optional<std::uint8_t> HostShiftFFBy32() {
  std::uint8_t value = 0xFF;
  std::uint8_t count = 32;
  asm("shlb %%cl, %0" : "+q"(value) : "c"(count) : "cc");
  return value;
}

std::optional<bool> HostPushStoresDecrementedSp() {
  std::uint64_t pushed = 0;
  std::uint64_t sp = 0;
  asm volatile(
      "lea -128(%%rsp), %%rsp\n\t"
      "push %%rsp\n\t"
      "pop %0\n\t"
      "mov %%rsp, %1\n\t"
      "lea 128(%%rsp), %%rsp"
      : "=&r"(pushed), "=&r"(sp));
  return pushed != sp;
}

std::optional<std::uint32_t> HostFlags() {
  std::uint64_t flags = 0;
  asm volatile(
      "lea -128(%%rsp), %%rsp\n\t"
      "pushfq\n\t"
      "pop %0\n\t"
      "lea 128(%%rsp), %%rsp"
      : "=r"(flags));
  return static_cast<std::uint32_t>(flags);
}

std::optional<std::uint32_t> HostFlagsAfterWrite(std::uint32_t value) {
  std::uint64_t saved = 0;
  std::uint64_t result = 0;
  // Between the two writes only aligned stack accesses happen, so a set alignment check flag
  // cannot fault.
  asm volatile(
      "lea -128(%%rsp), %%rsp\n\t"
      "pushfq\n\t"
      "pop %[saved]\n\t"
      "push %[value]\n\t"
      "popfq\n\t"
      "pushfq\n\t"
      "pop %[result]\n\t"
      "push %[saved]\n\t"
      "popfq\n\t"
      "lea 128(%%rsp), %%rsp"
      : [saved] "=&r"(saved), [result] "=&r"(result)
      : [value] "r"(static_cast<std::uint64_t>(value))
      : "cc", "memory");
  return static_cast<std::uint32_t>(result);
}

std::uint16_t HostFpuControlWordAfterInit() {
  std::uint16_t word = 0;
  asm volatile("fninit\n\tfnstcw %0" : "=m"(word));
  return word;
}

#else

std::optional<bool> HostRepeatLosesPrefix() {
  return std::nullopt;
}

std::optional<std::uint8_t> HostShiftFFBy32() {
  return std::nullopt;
}

std::optional<bool> HostPushStoresDecrementedSp() {
  return std::nullopt;
}

std::optional<std::uint32_t> HostFlags() {
  return std::nullopt;
}

std::optional<std::uint32_t> HostFlagsAfterWrite(std::uint32_t) {
  return std::nullopt;
}

std::uint16_t HostFpuControlWordAfterInit() {
  return 0;
}

#endif

std::partial_ordering HostFpuInfinityOrder() {
  // volatile keeps the divisions at run time, on the floating-point unit.
  volatile long double zero = 0.0L;
  long double positive = 1.0L / zero;
  long double negative = -1.0L / zero;
  return negative <=> positive;
}

}  // namespace zifra::platform::host
