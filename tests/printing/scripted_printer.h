// A printer for the print tests: it hands its bytes on to the virtual devices, but given
// writes fail, a key can be typed while a given write goes on, and its status can answer from
// a list, so that a test decides what the printer does at each step.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "platform/platform.h"
#include "platform/virtual/virtual_devices.h"

namespace zifra::test {

class ScriptedPrinter final : public platform::PrinterPort {
 public:
  static constexpr int kFault = 160;

  explicit ScriptedPrinter(platform::VirtualDevices& dev) : dev_(dev) {}

  // The virtual devices with this printer in place of theirs.
  void Install() { platform::Install({&dev_, &dev_, &dev_, &dev_, this, &dev_, &dev_}); }

  int Write(std::string_view bytes) override {
    ++writes;
    if (auto key = keys_during.find(writes); key != keys_during.end()) {
      dev_.PushTypeAhead(key->second);
    }
    if (failing_writes.contains(writes)) return kFault;
    return dev_.Write(bytes);
  }

  std::uint8_t Status() override {
    if (on_status) on_status();
    if (statuses.empty()) return dev_.Status();
    std::uint8_t status = statuses.front();
    statuses.pop_front();
    return status;
  }

  void WriteControl(std::uint8_t value) override { dev_.WriteControl(value); }

  // Writes counted from 1, whether they went through or not.
  int writes = 0;
  std::set<int> failing_writes;
  // Keys typed while the write of that number goes on.
  std::map<int, std::uint16_t> keys_during;
  // Answered one by one before the devices' own status is.
  std::deque<std::uint8_t> statuses;
  std::function<void()> on_status;

 private:
  platform::VirtualDevices& dev_;
};

}  // namespace zifra::test
