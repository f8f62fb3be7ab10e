// A printer for the print tests: it hands its bytes on to the virtual devices, but given
// writes fail, a key can be typed while a given write goes on, and its status can answer from
// a list, so that a test decides what the printer does at each step.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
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
    if (!held_.empty()) return Resume(bytes);
    ++writes;
    if (auto key = keys_during.find(writes); key != keys_during.end()) {
      dev_.PushTypeAhead(key->second);
    }
    if (failing_writes.contains(writes)) return kFault;
    if (auto hold = holds.find(writes); hold != holds.end()) {
      held_ = bytes;
      held_ms_ = hold->second;
      return Hold();
    }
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
  void BeginList(bool abortable) override {
    screen_at_list_start = dev_.presented;
    dev_.BeginList(abortable);
  }
  int EndList(bool complete) override {
    dev_.EndList(complete);
    return end_list_result;
  }
  std::string ListFile() override { return dev_.ListFile(); }

  // Writes counted from 1, whether they went through or not.
  int writes = 0;
  std::set<int> failing_writes;
  // Keys typed while the write of that number goes on.
  std::map<int, std::uint16_t> keys_during;
  // Answered one by one before the devices' own status is.
  std::deque<std::uint8_t> statuses;
  std::function<void()> on_status;
  // Writes that the printer holds up for a while before it takes them, as a busy printer does:
  // the write of that number and how long. In an abortable list a key typed meanwhile ends the
  // write early, the bytes kept for the next write to go on with.
  std::map<int, int> holds;
  // What EndList answers: the job could not be sent.
  int end_list_result = 0;
  // The screen shown when the list began.
  platform::ScreenBuffer screen_at_list_start{};

 private:
  static constexpr int kSliceMs = 10;

  int Hold() {
    while (held_ms_ > 0) {
      if (dev_.list_abortable && dev_.KeyPending(false)) return kHeldForKey;
      dev_.Sleep(kSliceMs);
      held_ms_ -= kSliceMs;
    }
    std::string bytes = std::move(held_);
    held_.clear();
    return dev_.Write(bytes);
  }

  // The bytes of a write that an abortable list resumes; a resumed write brings no new bytes.
  int Resume(std::string_view bytes) {
    if (!bytes.empty()) return kFault;
    return Hold();
  }

  platform::VirtualDevices& dev_;
  std::string held_;
  int held_ms_ = 0;
};

}  // namespace zifra::test
