// Random key sequences through the whole program: whatever is pressed in whichever tool, the
// program neither crashes nor hangs; it waits for keys at the end or ended through the quit
// question with exit code 0.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::shell {
namespace {

namespace keys = test::keys;
using test::RunEnd;

// Keys that move through the menus and into and out of the tools, and some of everything else.
std::uint16_t RandomKey(std::mt19937& random) {
  static const std::vector<std::uint16_t> useful = {
      keys::kEnter, keys::kEsc,  keys::kUp,    keys::kDown, keys::kLeft,
      keys::kRight, keys::kTab,  keys::kSpace, keys::kF2,   keys::kF3,
      keys::kF4,    keys::kF5,   keys::kF6,    keys::kF7,   keys::kF8,
      keys::kF9,    keys::kF10,  keys::kAltF2, keys::kHome, keys::kEnd,
      keys::kPgUp,  keys::kPgDn, keys::kIns,   keys::kDel,  keys::kBackspace,
      0x0231,       0x0332,      0x1E61,       0x1F73,      0x2D2D,
      0x0B30};
  int pick = std::uniform_int_distribution<int>(0, 9)(random);
  if (pick < 7) {
    return useful[std::uniform_int_distribution<std::size_t>(0, useful.size() - 1)(random)];
  }
  if (pick < 9)
    return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 255)(random));
  return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(1, 0xA5)(random) << 8);
}

class RandomKeysTest : public test::ProgramTest {};

TEST_F(RandomKeysTest, NoKeySequenceCrashesOrHangsTheProgram) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SetUp();
    std::mt19937 random(seed);
    for (int i = 0; i < 500; ++i) {
      // Without Alt-X and "-", its typed twin, most runs go through all their keys; "Ende..." in
      // the menu can still end one.
      std::uint16_t key = RandomKey(random);
      if ((key & 0xFF) == 45 || key == keys::kAltX) continue;
      dev.PushKey(key);
    }
    dev.PushStop();
    RunEnd end = RunProgram();
    bool waits_after_all_keys = end == RunEnd::kStopped && dev.KeysLeft() == 0;
    bool quit_from_the_menu = end == RunEnd::kProgramEnded && exit_code == 0;
    EXPECT_TRUE(waits_after_all_keys || quit_from_the_menu) << "seed " << seed << "\n"
                                                            << test::ScreenDump();
  }
}

}  // namespace
}  // namespace zifra::shell
