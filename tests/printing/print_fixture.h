// The fixture of the print tests: the program started up to its desktop, with the scripted
// printer in place of the virtual one.
#pragma once

#include <functional>

#include "printing/scripted_printer.h"
#include "shell/startup.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::test {

class PrintTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    shell::StartUp();
    printer.Install();
  }

  // Runs a print step to its end, which must come before the keys run out.
  void RunToEnd(const std::function<void()>& step) {
    ASSERT_EQ(Run(step), RunEnd::kReturned) << ScreenDump();
  }

  // Runs a print step until it waits for a key after the scripted ones.
  void RunToStop(const std::function<void()>& step) {
    dev.PushStop();
    ASSERT_EQ(Run(step), RunEnd::kStopped) << ScreenDump();
  }

  ScriptedPrinter printer{dev};
};

}  // namespace zifra::test
