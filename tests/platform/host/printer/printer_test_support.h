// Helpers for the host printer tests: a printer whose waits poll the destination alone, with a
// key the test types and something that happens while it waits, and a file's contents.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/host/host_test_support.h"
#include "platform/host/printer/printer.h"

namespace zifra::test {

using platform::host::HostPrinter;
using platform::host::PdfRenderer;
using platform::host::PrinterWaits;
using platform::host::PrintoutServices;

inline std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostPrinterTest : public ::testing::Test {
 protected:
  // Short, so that a printer that takes nothing fails soon.
  static constexpr int kTimeoutMs = 300;

  // PDF and CUPS printing are available when there is a renderer.
  std::unique_ptr<HostPrinter> Printer(const std::string& destination,
                                       PdfRenderer render_pdf = nullptr) {
    PrintoutServices printout{
        .available = [available = render_pdf != nullptr] { return available; },
        .render_pdf = std::move(render_pdf),
        .cups_ready = nullptr,
        .send_cups_job = nullptr};
    return Printer(destination, std::move(printout));
  }

  std::unique_ptr<HostPrinter> Printer(const std::string& destination, PrintoutServices printout) {
    PrinterWaits waits{.wait =
                           [this](int fd, short events, int timeout_ms) {
                             ++waits_;
                             if (while_waiting) while_waiting();
                             pollfd wanted{fd, events, 0};
                             return poll(&wanted, 1, timeout_ms) > 0;
                           },
                       .key_waiting = [this] { return key_typed; },
                       .timeout_ms = kTimeoutMs};
    return std::make_unique<HostPrinter>(destination, waits, std::move(printout));
  }

  int waits_ = 0;
  bool key_typed = false;
  std::function<void()> while_waiting;
  TempDirectory directory_;
};

}  // namespace zifra::test
