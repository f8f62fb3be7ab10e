// The screens shown in the README and how a user reaches each from the start of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/virtual/virtual_devices.h"

namespace zifra::pictures {

struct Picture {
  std::string file;   // under docs/, without .svg
  std::string title;  // the picture's title, English
  // Scripts the keys after the start; the program is stopped at the next wait after them.
  std::function<void(platform::VirtualDevices&)> keys;
  // Drawn with the English catalogue, as under an English locale.
  bool english = false;
};

const std::vector<Picture>& Tour();

// Every module as a fresh start of the program finds it.
void ResetModules();

struct Screen {
  platform::ScreenBuffer buffer{};
  platform::HardwareCursor cursor;
};

// Runs the whole program on fresh virtual devices, with manual_text as its manual, until it
// waits after the picture's keys.
Screen Capture(const Picture& picture, const std::string& manual_text);

}  // namespace zifra::pictures
