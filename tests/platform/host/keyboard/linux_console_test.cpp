/*
 * Checks how the keyboard state of a Linux console, one byte of modifier bits and one of lock
 * bits, becomes two status bytes in the BIOS manner and the held keys for the decoder. A terminal
 * that is no such console gives no state at all.
 */
#include "platform/host/keyboard/linux_console.h"

#include <gtest/gtest.h>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

TEST(ConsoleKeyboardTest, APseudoTerminalIsNoLinuxConsole) {
  test::PtyPair pty;
  EXPECT_FALSE(IsLinuxConsole(pty.Slave()));
  EXPECT_FALSE(ReadConsoleKeyboard(pty.Slave()).has_value());
}

TEST(ConsoleKeyboardTest, TheConsoleStateAsStatusBytes) {
  struct Case {
    const char* what;
    ConsoleKeyboard state;
    bool insert;
    std::uint8_t flags, extended;
  };
  constexpr std::uint8_t kShift = 1 << 0, kAltGr = 1 << 1, kCtrl = 1 << 2, kAlt = 1 << 3;
  constexpr std::uint8_t kShiftL = 1 << 4, kShiftR = 1 << 5, kCtrlL = 1 << 6, kCtrlR = 1 << 7;
  // A Shift of unknown side counts as left, 0x02, but kShift together with kShiftR gives 0x01
  // alone. Right Ctrl and AltGr set the common bit in the flags and repeat it in the extended
  // byte: 0x10 + 0x04 = 0x14. The lock bits move up four places, so 0x02 becomes 0x20.
  for (const Case& c : {
           Case{"nothing", {0, 0}, false, 0x00, 0x10},
           Case{"Shift of either side", {kShift, 0}, false, 0x02, 0x10},
           Case{"left Shift", {kShiftL, 0}, false, 0x02, 0x10},
           Case{"right Shift", {kShift | kShiftR, 0}, false, 0x01, 0x10},
           Case{"Ctrl", {kCtrl, 0}, false, 0x04, 0x10},
           Case{"right Ctrl", {kCtrlR, 0}, false, 0x04, 0x14},
           Case{"left Ctrl", {kCtrlL, 0}, false, 0x04, 0x10},
           Case{"Alt", {kAlt, 0}, false, 0x08, 0x10},
           Case{"AltGr", {kAltGr, 0}, false, 0x08, 0x18},
           Case{"Scroll Lock", {0, 0x01}, false, 0x10, 0x10},
           Case{"Num Lock", {0, 0x02}, false, 0x20, 0x10},
           Case{"Caps Lock", {0, 0x04}, false, 0x40, 0x10},
           Case{"Insert from the keys", {0, 0}, true, 0x80, 0x10},
       }) {
    EXPECT_EQ(ConsoleShiftFlags(c.state, c.insert), c.flags) << c.what;
    EXPECT_EQ(ConsoleExtendedShiftFlags(c.state), c.extended) << c.what;
  }
}

TEST(ConsoleKeyboardTest, TheConsoleStateAsHeldKeysForTheDecoder) {
  constexpr std::uint8_t kShiftR = 1 << 5, kCtrlL = 1 << 6, kAltGr = 1 << 1;
  ConsoleKeys keys = ConsoleKeysOf(ConsoleKeyboard{kShiftR, 0x02});
  EXPECT_TRUE(keys.held.shift && !keys.held.ctrl && !keys.held.alt && keys.num_lock);
  // 0x05 holds Scroll Lock and Caps Lock but not bit 0x02, so num_lock must be false again.
  keys = ConsoleKeysOf(ConsoleKeyboard{kCtrlL | kAltGr, 0x05});
  EXPECT_TRUE(!keys.held.shift && keys.held.ctrl && keys.held.alt && !keys.num_lock);
}

}  // namespace
}  // namespace zifra::platform::host
