#include "platform/host/keyboard/keyboard_status.h"

#include "platform/shift_flag_bits.h"

namespace zifra::platform::host {
namespace {

namespace flags = shift_flags;
namespace extended = extended_flags;

// One bit for each of the six keys that are held, not locked.
constexpr std::uint8_t HeldBit(KittyStateKey key) {
  bool held_key = key >= KittyStateKey::kLeftShift && key <= KittyStateKey::kRightAlt;
  return held_key ? static_cast<std::uint8_t>(1u << static_cast<int>(key)) : 0;
}

constexpr std::uint8_t kLeftShift = HeldBit(KittyStateKey::kLeftShift);
constexpr std::uint8_t kRightShift = HeldBit(KittyStateKey::kRightShift);
constexpr std::uint8_t kLeftCtrl = HeldBit(KittyStateKey::kLeftCtrl);
constexpr std::uint8_t kRightCtrl = HeldBit(KittyStateKey::kRightCtrl);
constexpr std::uint8_t kLeftAlt = HeldBit(KittyStateKey::kLeftAlt);
constexpr std::uint8_t kRightAlt = HeldBit(KittyStateKey::kRightAlt);

// The plain and shifted grey Ins keys toggle the Insert state; with Ctrl or Alt the BIOS leaves
// it alone.
bool TogglesInsert(std::uint16_t code) {
  return code == 0x5200 || code == 0x0500;
}

}  // namespace

void KeyboardStatus::StartKitty() {
  reported_ = true;
  held_ = 0;
}

void KeyboardStatus::Report(const KittyReport& report) {
  bool press = report.event == KittyEvent::kPress;
  switch (report.state_key) {
    case KittyStateKey::kCapsLock:
      // A lock key's own report carries the state from before it.
      if (press) caps_ = (report.modifiers & kKittyCapsLock) == 0;
      return;
    case KittyStateKey::kNumLock:
      if (press) num_ = (report.modifiers & kKittyNumLock) == 0;
      return;
    case KittyStateKey::kScrollLock:
      // The protocol has no bit for Scroll Lock: only its presses tell.
      if (press) scroll_ = !scroll_;
      return;
    default:
      break;
  }
  caps_ = (report.modifiers & kKittyCapsLock) != 0;
  num_ = (report.modifiers & kKittyNumLock) != 0;
  if (HeldBit(report.state_key) != 0) {
    Hold(report.state_key, report.event != KittyEvent::kRelease);
  } else if (report.state_key == KittyStateKey::kNone) {
    ReleaseMissed(report.modifiers);
  }
}

void KeyboardStatus::Report(const Win32Report& report) {
  reported_ = true;
  std::uint32_t state = report.control_state;
  caps_ = (state & kWin32CapsLock) != 0;
  num_ = (state & kWin32NumLock) != 0;
  scroll_ = (state & kWin32ScrollLock) != 0;
  // Every report tells Ctrl and Alt left and right, but Shift only as one: so a release missed
  // is made good.
  Hold(KittyStateKey::kLeftCtrl, (state & kWin32LeftCtrl) != 0);
  Hold(KittyStateKey::kRightCtrl, (state & kWin32RightCtrl) != 0);
  Hold(KittyStateKey::kLeftAlt, (state & kWin32LeftAlt) != 0);
  Hold(KittyStateKey::kRightAlt, (state & kWin32RightAlt) != 0);
  if ((state & kWin32Shift) == 0) {
    Hold(KittyStateKey::kLeftShift, false);
    Hold(KittyStateKey::kRightShift, false);
  }
  KittyStateKey key = Win32StateKey(report);
  if (HeldBit(key) != 0) Hold(key, report.down);
  // Windows holds a left Ctrl of its own making under AltGr, the right Alt key.
  if (held_ & kRightAlt) held_ &= static_cast<std::uint8_t>(~kLeftCtrl);
}

void KeyboardStatus::Hold(KittyStateKey key, bool down) {
  std::uint8_t bit = HeldBit(key);
  held_ = static_cast<std::uint8_t>(down ? held_ | bit : held_ & ~bit);
}

void KeyboardStatus::ReleaseMissed(int modifiers) {
  if ((modifiers & kKittyShift) == 0)
    held_ &= static_cast<std::uint8_t>(~(kLeftShift | kRightShift));
  if ((modifiers & kKittyCtrl) == 0) held_ &= static_cast<std::uint8_t>(~(kLeftCtrl | kRightCtrl));
  // AltGr is no Alt modifier for the protocol; only the left Alt key is known to be up.
  if ((modifiers & (kKittyAlt | kKittyMeta)) == 0) held_ &= static_cast<std::uint8_t>(~kLeftAlt);
}

void KeyboardStatus::LegacyKey(Modifiers modifiers) {
  if (reported_) return;
  // Which of the two keys was held is not told: the left one.
  held_ =
      static_cast<std::uint8_t>((modifiers.shift ? kLeftShift : 0) |
                                (modifiers.ctrl ? kLeftCtrl : 0) | (modifiers.alt ? kLeftAlt : 0));
}

void KeyboardStatus::KeyGiven(std::uint16_t code) {
  if (TogglesInsert(code)) insert_ = !insert_;
}

std::uint8_t KeyboardStatus::ShiftFlags() const {
  std::uint8_t bits = 0;
  if (held_ & kRightShift) bits |= flags::kRightShift;
  if (held_ & kLeftShift) bits |= flags::kLeftShift;
  if (held_ & (kLeftCtrl | kRightCtrl)) bits |= flags::kCtrl;
  if (held_ & (kLeftAlt | kRightAlt)) bits |= flags::kAlt;
  if (scroll_) bits |= flags::kScrollLock;
  if (num_) bits |= flags::kNumLock;
  if (caps_) bits |= flags::kCapsLock;
  if (insert_) bits |= flags::kInsert;
  return bits;
}

std::uint8_t KeyboardStatus::ExtendedShiftFlags() const {
  std::uint8_t bits = extended::kEnhanced;
  if (held_ & kRightCtrl) bits |= extended::kRightCtrl;
  if (held_ & kRightAlt) bits |= extended::kRightAlt;
  return bits;
}

}  // namespace zifra::platform::host
