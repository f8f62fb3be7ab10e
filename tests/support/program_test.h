// The fixture of tests that run the program's shell and tools: every module in its start-up
// state, and the program started as its entry point does.
#pragma once

#include <string>

#include "support/toolkit_test.h"

namespace zifra::test {

class ProgramTest : public ToolkitTest {
 protected:
  // Holds a one-line manual; a test without manual empties dev.data_directory.
  static inline const std::string kDataDirectory = "/zifra";

  void SetUp() override;
  // Starts the whole program as the entry point does.
  RunEnd RunProgram();
};

}  // namespace zifra::test
