// The fixture of tests on the platform and the toolkit: fresh virtual devices, the console and
// the toolkit in their start-up state, and a way to run code that ends by stopping, ending the
// program or running out of keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/virtual/virtual_devices.h"

namespace zifra::test {

// How a run ended.
enum class RunEnd { kReturned, kStopped, kProgramEnded, kKeysExhausted };

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Runs code; running out of keys fails the test with the screen shown.
  RunEnd Run(const std::function<void()>& code);

  platform::VirtualDevices dev;
  int exit_code = -1;
};

// The console, the run-time and the toolkit as before the program's start-up.
void ResetToolkitModules();

}  // namespace zifra::test
