// The fixture of tests that run the program's shell and tools: every module in its start-up
// state, and the program started as its entry point does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "support/toolkit_test.h"

namespace zifra::test {

class ProgramTest : public ToolkitTest {
 protected:
  // Holds a one-line manual; a test without manual empties dev.data_directory.
  static inline const std::string kDataDirectory = "/zifra";

  void SetUp() override;
  // Starts the whole program as the entry point does.
  RunEnd RunProgram();
  // Starts the program as the entry point does and runs tool where the main loop would run.
  RunEnd RunTool(const std::function<void()>& tool);
  // RunTool with the keys pressed, up to the wait for the key after them; the tool must still
  // be open then.
  void OpenTool(const std::function<void()>& tool, const std::vector<std::uint16_t>& keys = {});

 public:
  // How a run with the events that script pushes ended, and what was shown last (the program's
  // end screen where it ended), the clock's cells left out. Each call starts the program afresh.
  struct Outcome {
    RunEnd end;
    platform::ScreenBuffer screen;
    bool operator==(const Outcome&) const = default;
  };

 protected:
  Outcome OutcomeOf(const std::function<void()>& script);

  // A click (column, row, button as VirtualDevices::PushPointer takes it) and the keys that reach
  // the same thing.
  struct ClickCase {
    const char* name;
    int column, row, button;
    std::vector<std::uint16_t> keys;
  };
  // After the key that opens a tool, each case's click and then the text typed after it end as
  // its keys and the same text do.
  void ExpectClicksAsKeys(std::uint16_t opener, const std::vector<ClickCase>& cases,
                          std::string_view typed_after = {});
};

// The screen of an outcome, for a failing comparison.
std::ostream& operator<<(std::ostream& out, const ProgramTest::Outcome& outcome);

}  // namespace zifra::test
