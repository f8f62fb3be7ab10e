// The fixture of the colour tool tests, which count the tones a tool gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::colours {

class ColourToolTest : public test::ProgramTest {
 protected:
  int Tones(int hertz, int milliseconds) const {
    int count = 0;
    for (const auto& tone : dev.tones) {
      count += tone.hertz == hertz && tone.milliseconds == milliseconds ? 1 : 0;
    }
    return count;
  }
};

}  // namespace zifra::colours
