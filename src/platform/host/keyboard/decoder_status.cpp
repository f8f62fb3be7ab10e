#include "platform/host/keyboard/decoder_status.h"

namespace zifra::platform::host {
namespace {

constexpr std::uint8_t kRightShift = 0x01, kLeftShift = 0x02, kLeftCtrl = 0x04, kLeftAlt = 0x08;
constexpr std::uint8_t kRightCtrl = 0x10, kRightAlt = 0x20;

// Bits of 0040:0017; bit 2 and 3 stand for either Ctrl and either Alt.
constexpr std::uint8_t kShiftRight = 0x01, kShiftLeft = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr std::uint8_t kScroll = 0x10, kNum = 0x20, kCaps = 0x40, kInsert = 0x80;
// Bits of 0040:0096: right Ctrl, right Alt, and a 101/102-key keyboard attached.
constexpr std::uint8_t kExtRightCtrl = 0x04, kExtRightAlt = 0x08, kEnhanced = 0x10;

std::uint8_t HeldBit(KittyStateKey key) {
  switch (key) {
    case KittyStateKey::kLeftShift:
      return kLeftShift;
    case KittyStateKey::kRightShift:
      return kRightShift;
    case KittyStateKey::kLeftCtrl:
      return kLeftCtrl;
    case KittyStateKey::kRightCtrl:
      return kRightCtrl;
    case KittyStateKey::kLeftAlt:
      return kLeftAlt;
    case KittyStateKey::kRightAlt:
      return kRightAlt;
    default:
      return 0;
  }
}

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
  std::uint8_t flags = 0;
  if (held_ & kRightShift) flags |= kShiftRight;
  if (held_ & kLeftShift) flags |= kShiftLeft;
  if (held_ & (kLeftCtrl | kRightCtrl)) flags |= kCtrl;
  if (held_ & (kLeftAlt | kRightAlt)) flags |= kAlt;
  if (scroll_) flags |= kScroll;
  if (num_) flags |= kNum;
  if (caps_) flags |= kCaps;
  if (insert_) flags |= kInsert;
  return flags;
}

std::uint8_t KeyboardStatus::ExtendedShiftFlags() const {
  std::uint8_t flags = kEnhanced;
  if (held_ & kRightCtrl) flags |= kExtRightCtrl;
  if (held_ & kRightAlt) flags |= kExtRightAlt;
  return flags;
}

}  // namespace zifra::platform::host
