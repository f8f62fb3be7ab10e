// The key reports of the kitty keyboard protocol: "CSI key:shifted:base ; modifiers:event ;
// text u" and the functional keys' "CSI number ; modifiers:event ~" and "CSI 1 ; ... A".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host/keyboard/terminal_keys.h"
#include "platform/keyboard_layout.h"

namespace zifra::platform::host {

enum class KittyEvent { kPress = 1, kRepeat = 2, kRelease = 3 };

// The keys that change the keyboard status bytes instead of giving a code.
enum class KittyStateKey {
  kNone,
  kLeftShift,
  kRightShift,
  kLeftCtrl,
  kRightCtrl,
  kLeftAlt,
  kRightAlt,
  kCapsLock,
  kNumLock,
  kScrollLock,
  kOther,  // super, hyper, meta, media and the like: no code and no status bit
};

// The protocol's modifier bits (the report carries them plus one).
inline constexpr int kKittyShift = 1, kKittyAlt = 2, kKittyCtrl = 4, kKittyMeta = 32;
inline constexpr int kKittyCapsLock = 64, kKittyNumLock = 128;

struct KittyReport {
  Key key = Key::kNone;  // a key without a character; kNone for one that types
  KittyStateKey state_key = KittyStateKey::kNone;
  char32_t code = 0;     // the unshifted character of a typing key, 0 when only text is known
  char32_t shifted = 0;  // 0 when not told
  char32_t base = 0;     // the key at the same place of the US PC keyboard; 0 when not told
  char32_t text = 0;     // the first character typed; 0 when not told
  // The physical key's scan code where a terminal tells it, else 0.
  std::uint8_t scan = 0;
  int modifiers = 0;
  KittyEvent event = KittyEvent::kPress;
};

// The report of a control sequence's parameters and final byte; empty when it is none.
std::optional<KittyReport> ParseKittyReport(std::string_view parameters, char final);

// Shift, Alt and Ctrl of the protocol's modifier bits; Meta counts as Alt.
Modifiers ModifiersOfKitty(int modifiers);

// The BIOS code of a press or repeat; 0 when the key gives none. The scan code of a typing key
// is that of the physical key where the report tells it, else that of the layout's key.
std::uint16_t BiosCodeOfKittyReport(const KittyReport& report, Layout layout);

}  // namespace zifra::platform::host
