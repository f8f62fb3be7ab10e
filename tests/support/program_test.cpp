/*
 * Runs the program, or one tool in place of its main loop, on virtual devices through
 * ToolkitTest::Run, which tells how the run ended. Keys and clicks are queued before the run, and
 * a stop pushed after them ends it where the program would wait for more.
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
  // The base goes first because it replaces dev; a directory or file set before it would be lost.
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
  dev.PushStop();
  // A tool that closes before the stop is reached returns from Run as kReturned and fails here.
  ASSERT_EQ(RunTool(tool), RunEnd::kStopped) << ScreenDump();
}

ProgramTest::Outcome ProgramTest::OutcomeOf(const std::function<void()>& script) {
  // The qualified call resets to this fixture's state even where a derived fixture overrides
  // SetUp.
  ProgramTest::SetUp();
  script();
  dev.PushStop();
  Outcome outcome{RunProgram(), {}};
  outcome.screen = outcome.end == RunEnd::kProgramEnded ? dev.exit_screen : dev.presented;
  constexpr int kClockColumn = 72;
  for (int column = kClockColumn; column <= platform::kColumns; ++column) {
    // Blanks the character bytes of row 1 from column 72, offset 142, on; the attributes there are
    // still compared.
    outcome.screen[static_cast<std::size_t>((column - 1) * 2)] = ' ';
  }
  return outcome;
}

void ProgramTest::ExpectClicksAsKeys(std::uint16_t opener, const std::vector<ClickCase>& cases,
                                     std::string_view typed_after) {
  for (const ClickCase& c : cases) {
    Outcome clicked = OutcomeOf([&] {
      dev.PushKey(opener);
      dev.PushPointer(c.column, c.row, c.button);
      dev.Type(typed_after);
    });
    Outcome typed = OutcomeOf([&] {
      dev.PushKey(opener);
      for (std::uint16_t key : c.keys) dev.PushKey(key);
      dev.Type(typed_after);
    });
    EXPECT_EQ(clicked, typed) << c.name;
  }
}

std::ostream& operator<<(std::ostream& out, const ProgramTest::Outcome& outcome) {
  return out << "end " << static_cast<int>(outcome.end) << "\n" << ScreenDump(outcome.screen);
}

}  // namespace zifra::test
