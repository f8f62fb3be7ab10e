/*
 * Prepares the modules for a test and runs the program, or one tool in place of its main loop,
 * after the same start-up. The modules keep their state between runs, so SetUp resets them one by
 * one and may be called again within a test.
 */
#include "support/program_test.h"

#include "manual/manual_lines.h"
#include "printing/printer_stream.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "support/screen.h"
#include "sysinfo/processor.h"

namespace zifra::test {

void ProgramTest::SetUp() {
  ToolkitTest::SetUp();
  shell::ResetShell();
  manual::ResetManual();
  printing::OpenPrinterStream();
  sysinfo::ResetProcessorInfo();
  // As in a build, the program's data directory holds a manual.
  dev.data_directory = kDataDirectory;
  dev.AddFile(kDataDirectory + "/HANDBUCH.TXT", "Handbuch");
}

RunEnd ProgramTest::RunProgram() {
  return Run([] {
    shell::StartUp();
    shell::MainLoop();
  });
}

RunEnd ProgramTest::RunTool(const std::function<void()>& tool) {
  return Run([&tool] {
    shell::StartUp();
    tool();
  });
}

void ProgramTest::OpenTool(const std::function<void()>& tool,
                           const std::vector<std::uint16_t>& keys) {
  for (std::uint16_t key : keys) dev.PushKey(key);
  // Queued last, so a tool that closes on one of the keys returns before the stop and fails the
  // assertion.
  dev.PushStop();
  ASSERT_EQ(RunTool(tool), RunEnd::kStopped) << ScreenDump();
}

}  // namespace zifra::test
