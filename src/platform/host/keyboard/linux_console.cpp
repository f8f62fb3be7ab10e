/*
 * The kernel is asked by ioctl for the held shift keys and the lock flags, and the pair is
 * translated into the BIOS status bytes and the decoder's modifiers. Only the first two public
 * functions touch the descriptor; the translations work on a ConsoleKeyboard value alone, so they
 * need no console.
 */
#include "platform/host/keyboard/linux_console.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

namespace zifra::platform::host {
namespace {

constexpr std::uint8_t kShiftRight = 0x01, kShiftLeft = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr std::uint8_t kScroll = 0x10, kNum = 0x20, kCaps = 0x40, kInsert = 0x80;
// These belong to the second status byte: 0x04 and 0x08 mean the right-hand keys there, but either
// key in the first byte.
constexpr std::uint8_t kExtRightCtrl = 0x04, kExtRightAlt = 0x08, kEnhanced = 0x10;

// The KG_* constants are bit numbers and need the shift; the LED_* constants are masks and are
// tested directly.
bool Has(const ConsoleKeyboard& keyboard, int bit) {
  return (keyboard.shift_state & (1u << bit)) != 0;
}

}  // namespace

bool IsLinuxConsole(int fd) {
  char type = 0;
  // Only the success of the request counts; the type it returns is not looked at.
  return ioctl(fd, KDGKBTYPE, &type) == 0;
}

std::optional<ConsoleKeyboard> ReadConsoleKeyboard(int fd) {
  // The byte goes both ways: it carries the subcommand into the call and the shift state out of
  // it.
  char shift_state = TIOCL_GETSHIFTSTATE;
  char locks = 0;
  if (ioctl(fd, TIOCLINUX, &shift_state) != 0 || ioctl(fd, KDGKBLED, &locks) != 0) {
    return std::nullopt;
  }
  return ConsoleKeyboard{static_cast<std::uint8_t>(shift_state), static_cast<std::uint8_t>(locks)};
}

std::uint8_t ConsoleShiftFlags(const ConsoleKeyboard& keyboard, bool insert) {
  std::uint8_t flags = 0;
  // The usual keymaps bind both Shift keys to the plain Shift: the side is then not known.
  if (Has(keyboard, KG_SHIFTR)) flags |= kShiftRight;
  // KG_SHIFT alone gives 0x02; KG_SHIFT together with KG_SHIFTR gives 0x01 only, so that one right
  // Shift is not shown as both keys.
  if (Has(keyboard, KG_SHIFTL) || (Has(keyboard, KG_SHIFT) && !Has(keyboard, KG_SHIFTR))) {
    flags |= kShiftLeft;
  }
  if (Has(keyboard, KG_CTRL) || Has(keyboard, KG_CTRLL) || Has(keyboard, KG_CTRLR)) flags |= kCtrl;
  // AltGr is the right Alt key of the PC.
  if (Has(keyboard, KG_ALT) || Has(keyboard, KG_ALTGR)) flags |= kAlt;
  if (keyboard.locks & LED_SCR) flags |= kScroll;
  if (keyboard.locks & LED_NUM) flags |= kNum;
  if (keyboard.locks & LED_CAP) flags |= kCaps;
  if (insert) flags |= kInsert;
  return flags;
}

std::uint8_t ConsoleExtendedShiftFlags(const ConsoleKeyboard& keyboard) {
  std::uint8_t flags = kEnhanced;
  if (Has(keyboard, KG_CTRLR)) flags |= kExtRightCtrl;
  if (Has(keyboard, KG_ALTGR)) flags |= kExtRightAlt;
  return flags;
}

ConsoleKeys ConsoleKeysOf(const ConsoleKeyboard& keyboard) {
  // Taken from the status byte, so that the decoder and the program see the same rules for which
  // key counts. Insert plays no part here.
  std::uint8_t flags = ConsoleShiftFlags(keyboard, false);
  return ConsoleKeys{.held = Modifiers{.shift = (flags & (kShiftLeft | kShiftRight)) != 0,
                                       .alt = (flags & kAlt) != 0,
                                       .ctrl = (flags & kCtrl) != 0},
                     .num_lock = (flags & kNum) != 0};
}

}  // namespace zifra::platform::host
