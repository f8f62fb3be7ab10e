#include "support/program_test.h"

#include "manual/manual_lines.h"
#include "printing/printer_stream.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "sysinfo/processor.h"

namespace zifra::testing {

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

}  // namespace zifra::testing
