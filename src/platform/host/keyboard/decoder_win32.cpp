#include "platform/host/keyboard/decoder_win32.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zifra::platform::host {
namespace {

struct ScanKey {
  std::uint8_t scan;
  Key key;
};

// The keys without a character of their own by scan code, the keypad's as with Num Lock.
constexpr std::array<ScanKey, 21> kPlainKeys = {{
    {0x01, Key::kEscape},   {0x0E, Key::kBackspace}, {0x0F, Key::kTab},  {0x1C, Key::kEnter},
    {0x39, Key::kSpace},    {0x57, Key::kF11},       {0x58, Key::kF12},  {0x37, Key::kPadStar},
    {0x4A, Key::kPadMinus}, {0x4E, Key::kPadPlus},   {0x47, Key::kPad7}, {0x48, Key::kPad8},
    {0x49, Key::kPad9},     {0x4B, Key::kPad4},      {0x4C, Key::kPad5}, {0x4D, Key::kPad6},
    {0x4F, Key::kPad1},     {0x50, Key::kPad2},      {0x51, Key::kPad3}, {0x52, Key::kPad0},
    {0x53, Key::kPadDot},
}};

// The same scan codes after E0h: the grey keys.
constexpr std::array<ScanKey, 12> kEnhancedKeys = {{
    {0x1C, Key::kPadEnter},
    {0x35, Key::kPadSlash},
    {0x47, Key::kHome},
    {0x48, Key::kUp},
    {0x49, Key::kPageUp},
    {0x4B, Key::kLeft},
    {0x4D, Key::kRight},
    {0x4F, Key::kEnd},
    {0x50, Key::kDown},
    {0x51, Key::kPageDown},
    {0x52, Key::kInsert},
    {0x53, Key::kDelete},
}};

constexpr std::uint8_t kF1Scan = 0x3B, kF10Scan = 0x44;
constexpr std::uint16_t kVkNumpad0 = 0x60, kVkNumpad9 = 0x69, kVkDecimal = 0x6E;
constexpr int kFields = 6;
// A PC keeps 15 keys in its buffer: a longer burst of one key is lost there as well.
constexpr std::uint16_t kMostRepeats = 15;

bool Enhanced(const Win32Report& report) {
  return (report.control_state & kWin32Enhanced) != 0;
}

Key FindKey(const auto& table, std::uint16_t scan) {
  for (const ScanKey& entry : table) {
    if (entry.scan == scan) return entry.key;
  }
  return Key::kNone;
}

// Windows has already decided by Num Lock and Shift whether a keypad key is its digit: the
// virtual key says which; a report that leaves it out goes by Num Lock.
Key KeypadKey(Key key, const Win32Report& report) {
  std::uint16_t vk = report.virtual_key;
  bool digit = (vk >= kVkNumpad0 && vk <= kVkNumpad9) || vk == kVkDecimal ||
               (vk == 0 && (report.control_state & kWin32NumLock) != 0);
  if (!digit) return KeypadCursorKey(key);
  if (key == Key::kPadDot && report.character == u',') return Key::kPadComma;
  return key;
}

Key FunctionalKey(const Win32Report& report) {
  if (Enhanced(report)) return FindKey(kEnhancedKeys, report.scan);
  if (report.scan >= kF1Scan && report.scan <= kF10Scan) {
    return KeyAfter(Key::kF1, report.scan - kF1Scan);
  }
  return KeypadKey(FindKey(kPlainKeys, report.scan), report);
}

// The keys of the main block that type characters, by their scan codes.
bool TypingScan(const Win32Report& report) {
  std::uint16_t scan = report.scan;
  if (Enhanced(report)) return false;
  return (scan >= 0x02 && scan <= 0x0D) || (scan >= 0x10 && scan <= 0x1B) ||
         (scan >= 0x1E && scan <= 0x29) || (scan >= 0x2B && scan <= 0x35) || scan == kIsoKeyScan;
}

// Windows reports AltGr as the right Alt key with a left Ctrl of its own making: that Ctrl is
// no key the user holds.
Modifiers ModifiersOf(std::uint32_t state) {
  bool right_alt = (state & kWin32RightAlt) != 0;
  return Modifiers{
      .shift = (state & kWin32Shift) != 0,
      .alt = (state & (kWin32RightAlt | kWin32LeftAlt)) != 0,
      .ctrl = (state & kWin32RightCtrl) != 0 || ((state & kWin32LeftCtrl) != 0 && !right_alt)};
}

int KittyModifiers(Modifiers modifiers) {
  return (modifiers.shift ? kKittyShift : 0) | (modifiers.alt ? kKittyAlt : 0) |
         (modifiers.ctrl ? kKittyCtrl : 0);
}

// The character a key typed; 0 for a control character or none.
char32_t TypedText(const Win32Report& report) {
  char16_t c = report.character;
  return c < u' ' || c == 0x7F || IsSurrogate(c) ? 0 : c;
}

// The letter of a letter key on the layout in use, which Ctrl turns into its control code.
char32_t LetterOfKey(const Win32Report& report) {
  std::uint16_t vk = report.virtual_key;
  return vk >= 'A' && vk <= 'Z' ? static_cast<char32_t>(vk - 'A' + 'a') : 0;
}

// The press as the kitty protocol would have reported it, to share its mapping to BIOS codes.
KittyReport AsKittyReport(const Win32Report& report) {
  KittyReport kitty;
  kitty.key = FunctionalKey(report);
  kitty.state_key = Win32StateKey(report);
  if (TypingScan(report)) kitty.scan = static_cast<std::uint8_t>(report.scan);
  kitty.code = LetterOfKey(report);
  kitty.text = TypedText(report);
  Modifiers modifiers = ModifiersOf(report.control_state);
  bool ctrl_keys = (report.control_state & (kWin32LeftCtrl | kWin32RightCtrl)) != 0;
  // AltGr, and Ctrl with Alt as Windows takes them for it, with a character: that character.
  if (kitty.text != 0 && modifiers.alt && ctrl_keys) modifiers = Modifiers{};
  kitty.modifiers = KittyModifiers(modifiers);
  return kitty;
}

std::uint16_t ComposedCharacter(const Win32Report& report) {
  KittyStateKey key = Win32StateKey(report);
  if (key != KittyStateKey::kLeftAlt && key != KittyStateKey::kRightAlt) return 0;
  int code = report.character == 0 ? -1 : TypedCp437(report.character);
  return code > 0 ? static_cast<std::uint16_t>(code) : 0;
}

template <typename T>
bool Store(std::uint64_t value, T& field) {
  if (value > std::numeric_limits<T>::max()) return false;
  field = static_cast<T>(value);
  return true;
}

}  // namespace

std::optional<Win32Report> ParseWin32Report(std::string_view parameters) {
  std::array<std::optional<std::uint64_t>, kFields> fields{};
  std::size_t field = 0;
  for (char ch : parameters) {
    if (ch == ';') {
      if (++field == kFields) return std::nullopt;
    } else if (ch >= '0' && ch <= '9') {
      std::uint64_t value = fields[field].value_or(0) * 10 + static_cast<std::uint64_t>(ch - '0');
      if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
      fields[field] = value;
    } else {
      return std::nullopt;
    }
  }
  Win32Report report;
  std::uint64_t down = fields[3].value_or(0);
  if (down > 1) return std::nullopt;
  report.down = down == 1;
  if (!Store(fields[0].value_or(0), report.virtual_key) ||
      !Store(fields[1].value_or(0), report.scan) ||
      !Store(fields[2].value_or(0), report.character) ||
      !Store(fields[4].value_or(0), report.control_state) ||
      !Store(fields[5].value_or(1), report.repeat)) {
    return std::nullopt;
  }
  return report;
}

bool CarriesOnlyText(const Win32Report& report) {
  return report.virtual_key == 0 && report.scan == 0 && report.character != 0;
}

KittyStateKey Win32StateKey(const Win32Report& report) {
  bool enhanced = Enhanced(report);
  switch (report.scan) {
    // After E0h, 2Ah and 36h are the Shift keys a keyboard makes up around the grey keys.
    case 0x2A:
      return enhanced ? KittyStateKey::kOther : KittyStateKey::kLeftShift;
    case 0x36:
      return enhanced ? KittyStateKey::kOther : KittyStateKey::kRightShift;
    case 0x1D:
      return enhanced ? KittyStateKey::kRightCtrl : KittyStateKey::kLeftCtrl;
    case 0x38:
      return enhanced ? KittyStateKey::kRightAlt : KittyStateKey::kLeftAlt;
    case 0x3A:
      return KittyStateKey::kCapsLock;
    case 0x45:
      // Num Lock, and Pause, which Windows sends with the same scan code.
      return KittyStateKey::kNumLock;
    case 0x46:
      // Scroll Lock, and Ctrl-Break after E0h.
      return KittyStateKey::kScrollLock;
    case 0x37:
      // Print Screen after E0h; without it the keypad's *.
    case 0x5B:
    case 0x5C:
    case 0x5D:
      // The Windows keys and the menu key.
      return enhanced ? KittyStateKey::kOther : KittyStateKey::kNone;
    default:
      return KittyStateKey::kNone;
  }
}

int TimesGiven(const Win32Report& report) {
  return std::clamp<int>(report.repeat, 1, kMostRepeats);
}

std::uint16_t BiosCodeOfWin32Report(const Win32Report& report, Layout layout) {
  if (!report.down) return ComposedCharacter(report);
  KittyReport kitty = AsKittyReport(report);
  Modifiers modifiers = ModifiersOfKitty(kitty.modifiers);
  // A dead key, or a key of no character and no meaning here.
  bool gives_nothing =
      kitty.key == Key::kNone && kitty.text == 0 && !modifiers.alt && !modifiers.ctrl;
  return gives_nothing ? 0 : BiosCodeOfKittyReport(kitty, layout);
}

}  // namespace zifra::platform::host
