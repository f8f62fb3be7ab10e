// The fixture of the information screens, with the machine whose facts they show.
#pragma once

#include <gtest/gtest.h>

#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::sysinfo {

class SysinfoScreenTest : public test::ProgramTest {
 protected:
  platform::VirtualMachineFacts& machine = dev.machine;
};

}  // namespace zifra::sysinfo
