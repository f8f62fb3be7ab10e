// The running process on Linux: command line, environment, files, data directory, program end.
#pragma once

#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/host/terminal/display.h"
#include "platform/host/terminal/terminal.h"

namespace zifra::platform::host {

// Reads a regular file whole, up to limit bytes; false for anything else or a failed read.
bool ReadRegularFile(std::string_view path, std::string& contents, std::size_t limit);

class HostSystem final : public System {
 public:
  HostSystem(int argument_count, Terminal& terminal, const HostDisplay& display)
      : argument_count_(argument_count), terminal_(terminal), display_(display) {}

  int ArgumentCount() override { return argument_count_; }
  std::string Environment(std::string_view name) override;
  EntryKind Entry(std::string_view path) override;
  // Only a regular file is read; a FIFO, a device or a socket is refused without waiting.
  bool ReadFile(std::string_view path, std::string& contents, std::size_t limit) override;
  std::string DataDirectory() override;
  // Ctrl-C is a key anyway (the terminal sends no signal for it); the flag is only kept.
  void SetBreakChecking(bool on) override { break_checking_ = on; }
  // Gives the terminal back with the final screen left in its normal screen, then ends.
  [[noreturn]] void Exit(int code, const ScreenBuffer& screen,
                         const HardwareCursor& cursor) override;

 private:
  int argument_count_;
  Terminal& terminal_;
  const HostDisplay& display_;
  bool break_checking_ = true;
};

}  // namespace zifra::platform::host
