/*
 * Asks the kernel for a virtual console's shift state and lock flags and turns them into the BIOS
 * status bytes. ReadConsoleKeyboard takes the snapshot, and the conversions work on it alone,
 * without another system call. ConsoleKeysOf goes by way of ConsoleShiftFlags, so the two agree on
 * what is held.
 */
#include "platform/host/keyboard/linux_console.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

#include "platform/shift_flag_bits.h"

namespace zifra::platform::host {
namespace {

using namespace shift_flags;
namespace extended = extended_flags;

bool Has(const ConsoleKeyboard& keyboard, int bit) {
  // KG_* are bit numbers, so they are shifted here; the LED_* values are masks and are tested
  // directly.
  return (keyboard.shift_state & (1u << bit)) != 0;
}

}  // namespace

bool IsLinuxConsole(int fd) {
  // Only whether the call succeeds counts: a pseudo-terminal or a file refuses it. The type is not
  // used.
  char type = 0;
  return ioctl(fd, KDGKBTYPE, &type) == 0;
}

std::optional<ConsoleKeyboard> ReadConsoleKeyboard(int fd) {
  // The byte goes in as the request's subcode and comes back overwritten with the shift state.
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
  if (Has(keyboard, KG_SHIFTR)) flags |= kRightShift;
  // KG_SHIFT alone sets the left bit; KG_SHIFT together with KG_SHIFTR sets only the right one.
  if (Has(keyboard, KG_SHIFTL) || (Has(keyboard, KG_SHIFT) && !Has(keyboard, KG_SHIFTR))) {
    flags |= kLeftShift;
  }
  if (Has(keyboard, KG_CTRL) || Has(keyboard, KG_CTRLL) || Has(keyboard, KG_CTRLR)) flags |= kCtrl;
  // AltGr is the right Alt key of the PC.
  if (Has(keyboard, KG_ALT) || Has(keyboard, KG_ALTGR)) flags |= kAlt;
  if (keyboard.locks & LED_SCR) flags |= kScrollLock;
  if (keyboard.locks & LED_NUM) flags |= kNumLock;
  if (keyboard.locks & LED_CAP) flags |= kCapsLock;
  if (insert) flags |= kInsert;
  return flags;
}

std::uint8_t ConsoleExtendedShiftFlags(const ConsoleKeyboard& keyboard) {
  std::uint8_t flags = extended::kEnhanced;
  if (Has(keyboard, KG_CTRLR)) flags |= extended::kRightCtrl;
  if (Has(keyboard, KG_ALTGR)) flags |= extended::kRightAlt;
  return flags;
}

ConsoleKeys ConsoleKeysOf(const ConsoleKeyboard& keyboard) {
  std::uint8_t flags = ConsoleShiftFlags(keyboard, false);
  return ConsoleKeys{.held = Modifiers{.shift = (flags & (kLeftShift | kRightShift)) != 0,
                                       .alt = (flags & kAlt) != 0,
                                       .ctrl = (flags & kCtrl) != 0},
                     .num_lock = (flags & kNumLock) != 0};
}

}  // namespace zifra::platform::host
