#include "support/program_test.h"

#include "shell/startup.h"

namespace zifra::testing {

void ProgramTest::SetUp() {
  ToolkitTest::SetUp();
  shell::ResetShell();
}

RunEnd ProgramTest::RunProgram() {
  return Run([] { shell::Start(); });
}

}  // namespace zifra::testing
