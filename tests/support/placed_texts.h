// Texts expected at cells of a screen, checked all at once so that a failure lists each one.
#pragma once

#include <string>
#include <vector>

#include "platform/devices.h"

namespace zifra::test {

// A UTF-8 text from a 1-based cell on.
struct PlacedText {
  int column, row;
  std::string text;
};

// Every text the screen does not show where it is placed, with what stands there; empty when
// all are shown.
std::string TextsNotShown(const platform::ScreenBuffer& screen,
                          const std::vector<PlacedText>& texts);

}  // namespace zifra::test
