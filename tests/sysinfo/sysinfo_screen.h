// Showing an information screen after the program's start-up, up to the wait for a key.
#pragma once

#include <gtest/gtest.h>

#include "shell/startup.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::sysinfo {

class SysinfoScreenTest : public test::ProgramTest {
 protected:
  void Show(void (*screen)()) {
    dev.PushStop();
    ASSERT_EQ(Run([screen] {
                shell::StartUp();
                screen();
              }),
              test::RunEnd::kStopped)
        << test::ScreenDump();
  }

  platform::VirtualMachineFacts& machine = dev.machine;
};

}  // namespace zifra::sysinfo
