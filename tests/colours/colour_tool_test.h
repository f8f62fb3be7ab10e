// The fixture of the colour tool tests: a tool run after the shell's start-up up to its wait
// for the key after the pushed ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/startup.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::colours {

class ColourToolTest : public test::ProgramTest {
 protected:
  void Open(void (*tool)(), const std::vector<std::uint16_t>& pressed) {
    for (std::uint16_t key : pressed) dev.PushKey(key);
    dev.PushStop();
    ASSERT_EQ(Run([tool] {
                shell::StartUp();
                tool();
              }),
              test::RunEnd::kStopped)
        << test::ScreenDump();
  }

  int Tones(int hertz, int milliseconds) const {
    int count = 0;
    for (const auto& tone : dev.tones) {
      count += tone.hertz == hertz && tone.milliseconds == milliseconds ? 1 : 0;
    }
    return count;
  }
};

}  // namespace zifra::colours
