// The processor and coprocessor tests that can run in user mode, for real on x86-64. Elsewhere
// they cannot run: the answers are empty and no coprocessor answers.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace zifra::platform::host {

std::optional<bool> HostRepeatLosesPrefix();
std::optional<std::uint8_t> HostShiftFFBy32();
std::optional<bool> HostPushStoresDecrementedSp();
std::optional<std::uint32_t> HostFlags();
std::optional<std::uint32_t> HostFlagsAfterWrite(std::uint32_t value);
std::uint16_t HostFpuControlWordAfterInit();
std::partial_ordering HostFpuInfinityOrder();

}  // namespace zifra::platform::host
