/*
 * Maps colours to terminal colour numbers, by a search through computed palette entries for 256
 * colours and by a table for the eight ANSI ones.
 */
#include "platform/host/terminal/palette.h"

namespace zifra::platform::host {
namespace {

// Channel levels of the 6x6x6 colour cube at entries 16 to 231.
constexpr std::array<int, 6> kCubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

Rgb Palette256(int index) {
  if (index >= 232) {
    auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return Rgb{level, level, level};
  }
  // Index 196 gives cube 180, so steps 5, 0, 0: pure red.
  int cube = index - 16;
  auto level = [](int step) { return static_cast<std::uint8_t>(kCubeLevels[step]); };
  return Rgb{level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

int DistanceSquared(Rgb a, Rgb b) {
  int dr = a.red - b.red;
  int dg = a.green - b.green;
  int db = a.blue - b.blue;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

int Nearest256(Rgb colour) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    // A tie keeps the lower index. Grey AAh (170) takes 248, level 168, over the cube's 175.
    if (DistanceSquared(Palette256(index), colour) < DistanceSquared(Palette256(best), colour)) {
      best = index;
    }
  }
  return best;
}

int AnsiColor(int pc_colour) {
  static constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfPc[static_cast<std::size_t>(pc_colour & 7)];
}

}  // namespace zifra::platform::host
