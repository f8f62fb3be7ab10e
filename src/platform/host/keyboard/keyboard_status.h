// The BIOS keyboard status bytes at 0040:0017 and 0040:0096 as far as terminal input tells
// them: from the press and release events and lock bits of the kitty protocol or of
// win32-input-mode where the terminal speaks one, else from the modifiers of the last key.
// Insert toggles with each Ins key.
#pragma once

#include <cstdint>

#include "platform/host/keyboard/decoder_kitty.h"
#include "platform/host/keyboard/decoder_win32.h"
#include "platform/host/keyboard/terminal_keys.h"

namespace zifra::platform::host {

class KeyboardStatus {
 public:
  // From now on held keys come from the protocol's events, no longer from each key.
  void StartKitty();
  void Report(const KittyReport& report);
  // From then on held keys come from these reports too.
  void Report(const Win32Report& report);
  // The modifiers a key without a kitty report came with.
  void LegacyKey(Modifiers modifiers);
  // A key was decoded.
  void KeyGiven(std::uint16_t code);

  std::uint8_t ShiftFlags() const;
  std::uint8_t ExtendedShiftFlags() const;

 private:
  void Hold(KittyStateKey key, bool down);
  // A key report without a modifier bit releases what has been missed going up.
  void ReleaseMissed(int modifiers);

  // The held keys, one bit each.
  std::uint8_t held_ = 0;
  bool caps_ = false, num_ = false, scroll_ = false, insert_ = false;
  // Held keys come from reports of key events, no longer from each key.
  bool reported_ = false;
};

}  // namespace zifra::platform::host
