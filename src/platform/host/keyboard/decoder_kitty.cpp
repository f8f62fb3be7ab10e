#include "platform/host/keyboard/decoder_kitty.h"

#include <array>
#include <vector>

#include "platform/cp437.h"

namespace zifra::platform::host {
namespace {

constexpr char32_t kPrivateUseFirst = 57344, kPrivateUseLast = 63743;
// One past the last Unicode code point, so every number that SplitFields lets through fits both an
// int and a char32_t.
constexpr int kTooLarge = 0x110000;

struct FunctionalKey {
  char32_t number;
  Key key;
};

// The keys reported by number with the final byte u that have a BIOS code.
constexpr std::array<FunctionalKey, 34> kFunctionalKeys = {{
    {27, Key::kEscape},      {13, Key::kEnter},       {9, Key::kTab},
    {127, Key::kBackspace},  {8, Key::kBackspace},    {32, Key::kSpace},
    {57399, Key::kPad0},     {57400, Key::kPad1},     {57401, Key::kPad2},
    {57402, Key::kPad3},     {57403, Key::kPad4},     {57404, Key::kPad5},
    {57405, Key::kPad6},     {57406, Key::kPad7},     {57407, Key::kPad8},
    {57408, Key::kPad9},     {57409, Key::kPadDot},   {57410, Key::kPadSlash},
    {57411, Key::kPadStar},  {57412, Key::kPadMinus}, {57413, Key::kPadPlus},
    {57414, Key::kPadEnter}, {57417, Key::kLeft},     {57418, Key::kRight},
    {57419, Key::kUp},       {57420, Key::kDown},     {57421, Key::kPageUp},
    {57422, Key::kPageDown}, {57423, Key::kHome},     {57424, Key::kEnd},
    {57425, Key::kInsert},   {57426, Key::kDelete},   {57427, Key::kCenter},
    {57416, Key::kPadComma},
}};

struct StateKey {
  char32_t number;
  KittyStateKey key;
};

constexpr std::array<StateKey, 10> kStateKeys = {{
    {57358, KittyStateKey::kCapsLock},
    {57359, KittyStateKey::kScrollLock},
    {57360, KittyStateKey::kNumLock},
    {57441, KittyStateKey::kLeftShift},
    {57442, KittyStateKey::kLeftCtrl},
    {57443, KittyStateKey::kLeftAlt},
    {57447, KittyStateKey::kRightShift},
    {57448, KittyStateKey::kRightCtrl},
    {57449, KittyStateKey::kRightAlt},
    // AltGr of the layouts that have one is the right Alt key of the PC.
    {57453, KittyStateKey::kRightAlt},
}};

// The code is the whole BIOS word, scan code high and character low: 0x071E is scan code 07h with
// character 1Eh.
struct CtrlKey {
  char32_t key;
  std::uint16_t code;
};

constexpr std::array<CtrlKey, 6> kCtrlKeys = {{
    {'2', 0x0300},
    {'6', 0x071E},
    {'-', 0x0C1F},
    {'[', 0x1A1B},
    {']', 0x1B1D},
    {'\\', 0x2B1C},
}};

// The keypad's 5 without Num Lock, also sent as CSI 57427 ~.
constexpr int kPadBeginNumber = 57427;

// The fields of the parameters, each a list of sub-fields; an empty sub-field is 0.
using Fields = std::vector<std::vector<int>>;

// Starting with one field that holds one 0 keeps back().back() valid from the first character on.
// "97:65;2" gives {{97, 65}, {2}}, and an empty string gives {{0}}.
std::optional<Fields> SplitFields(std::string_view parameters) {
  Fields fields(1, std::vector<int>(1, 0));
  for (char ch : parameters) {
    if (ch == ';') {
      fields.emplace_back(1, 0);
    } else if (ch == ':') {
      fields.back().push_back(0);
    } else if (ch >= '0' && ch <= '9') {
      int& value = fields.back().back();
      value = value * 10 + (ch - '0');
      // Checked after each digit, so the next multiplication starts below the limit and cannot
      // overflow, however many digits arrive.
      if (value >= kTooLarge) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return fields;
}

// A field or sub-field that was not sent reads as 0, just like an empty one, so callers need no
// checks of their own.
int Sub(const Fields& fields, std::size_t field, std::size_t sub) {
  if (field >= fields.size() || sub >= fields[field].size()) return 0;
  return fields[field][sub];
}

// What the number of a report with the final byte u stands for.
void Classify(char32_t number, KittyReport& report) {
  // The tables are searched before the number may count as a character; otherwise 13 would be
  // stored as a character code instead of Enter.
  for (const FunctionalKey& functional : kFunctionalKeys) {
    if (functional.number == number) {
      report.key = functional.key;
      return;
    }
  }
  for (const StateKey& state : kStateKeys) {
    if (state.number == number) {
      report.state_key = state.key;
      return;
    }
  }
  // Numbers of this range that neither table lists, such as 57428, are keys and not characters.
  // Marked kOther they give no code.
  if (number >= kPrivateUseFirst && number <= kPrivateUseLast) {
    report.state_key = KittyStateKey::kOther;
    return;
  }
  // A number of 0 ends here too and leaves code at 0; the key is then known by its text alone.
  report.code = number;
}

// The key of a functional key's legacy form (CSI number ~, CSI 1 letter).
Key LegacyFormKey(int number, char final, int& modifiers) {
  // With a letter the number plays no part: the letter alone names the key.
  if (final != '~') return CursorFinalKey(final);
  if (number == kPadBeginNumber) return Key::kCenter;
  Modifiers implied;
  Key key = TildeKey(number, implied);
  // TildeKey tells Shift apart from the key, so it is merged into the protocol's bits here: number
  // 25 with no modifiers becomes F3 with modifiers 1.
  if (implied.shift) modifiers |= kKittyShift;
  return key;
}

// G is left out although CursorFinalKey knows it, so a sequence ending in G is not taken as a
// kitty report.
bool IsLegacyFinal(char final) {
  return final == '~' || std::string_view("ABCDEFHPQRS").find(final) != std::string_view::npos;
}

// The code page 437 code of a character, -1 when it has none; the ASCII controls stand for
// themselves.
int Cp437Of(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  return TypedCp437(character);
}

// The letters that have a capital, of ASCII and Latin-1: those of the German and US layouts'
// letter keys, the umlauts among them.
bool IsSmallLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= U'à' && c <= U'þ' && c != U'÷');
}

bool IsCapitalLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= U'À' && c <= U'Þ' && c != U'×');
}

// Letters differ from their capitals by 32 in ASCII and in Latin-1.
constexpr char32_t kCaseDistance = 32;

// The character of a report without text: the shifted one with Shift, and a letter's other case
// with Caps Lock, which undoes Shift on letters.
char32_t CharacterWithoutText(const KittyReport& report, bool shift) {
  char32_t typed = report.code;
  if (shift) {
    typed = report.shifted != 0    ? report.shifted
            : IsSmallLetter(typed) ? typed - kCaseDistance
                                   : typed;
  }
  if ((report.modifiers & kKittyCapsLock) == 0) return typed;
  if (IsSmallLetter(typed)) return typed - kCaseDistance;
  if (IsCapitalLetter(typed)) return typed + kCaseDistance;
  return typed;
}

std::uint8_t LayoutScan(char32_t character, Layout layout) {
  int code = Cp437Of(character);
  if (code < 0) return 0;
  return static_cast<std::uint8_t>(BiosCodeForChar(static_cast<std::uint8_t>(code), layout) >> 8);
}

std::uint8_t ScanOf(const KittyReport& report, int character, Layout layout) {
  if (report.scan != 0) return report.scan;
  // The US layout has the 102nd key too, with < as its base key, which the US keyboard's own
  // keys give only shifted.
  if (report.base == '<') return kIsoKeyScan;
  if (report.base != 0) return LayoutScan(report.base, Layout::kUs);
  if (report.code != 0) return LayoutScan(report.code, layout);
  return character < 0 ? 0 : LayoutScan(static_cast<char32_t>(character), layout);
}

// Ctrl with a letter gives the letter's control code, with a few other keys of the US
// keyboard a code of their own, with the rest nothing.
std::uint16_t CtrlCode(const KittyReport& report, std::uint8_t scan) {
  if (report.code >= 'a' && report.code <= 'z') {
    return static_cast<std::uint16_t>(scan << 8 | (report.code - 'a' + 1));
  }
  // The codes' scan codes are those of their keys on the US keyboard.
  bool physical = report.scan != 0 || report.base != 0;
  for (const CtrlKey& ctrl : kCtrlKeys) {
    if (physical ? ctrl.code >> 8 == scan : ctrl.key == report.code) return ctrl.code;
  }
  return 0;
}

}  // namespace

std::optional<KittyReport> ParseKittyReport(std::string_view parameters, char final) {
  if (final != 'u' && !IsLegacyFinal(final)) return std::nullopt;
  std::optional<Fields> fields = SplitFields(parameters);
  if (!fields || fields->size() > 3) return std::nullopt;
  KittyReport report;
  int modifiers_field = Sub(*fields, 1, 0);
  // The field is sent plus one, so 5 means bits 4 (Ctrl); both a missing field and 1 mean no
  // modifiers.
  report.modifiers = modifiers_field > 1 ? modifiers_field - 1 : 0;
  int event = Sub(*fields, 1, 1);
  // Any other value, including the 0 of a missing sub-field, leaves the default kPress.
  if (event >= 1 && event <= 3) report.event = static_cast<KittyEvent>(event);
  report.text = static_cast<char32_t>(Sub(*fields, 2, 0));
  int number = Sub(*fields, 0, 0);
  if (final != 'u') {
    report.key = LegacyFormKey(number, final, report.modifiers);
    if (report.key == Key::kNone) return std::nullopt;
    return report;
  }
  report.shifted = static_cast<char32_t>(Sub(*fields, 0, 1));
  report.base = static_cast<char32_t>(Sub(*fields, 0, 2));
  Classify(static_cast<char32_t>(number), report);
  return report;
}

Modifiers ModifiersOfKitty(int modifiers) {
  return Modifiers{.shift = (modifiers & kKittyShift) != 0,
                   .alt = (modifiers & (kKittyAlt | kKittyMeta)) != 0,
                   .ctrl = (modifiers & kKittyCtrl) != 0};
}

std::uint16_t BiosCodeOfKittyReport(const KittyReport& report, Layout layout) {
  if (report.state_key != KittyStateKey::kNone) return 0;
  Modifiers modifiers = ModifiersOfKitty(report.modifiers);
  if (report.key != Key::kNone) return BiosCodeOfKey(report.key, modifiers);
  char32_t typed = report.text != 0 ? report.text : CharacterWithoutText(report, modifiers.shift);
  int character = Cp437Of(typed);
  std::uint8_t scan = ScanOf(report, character, layout);
  if (modifiers.alt) return scan == 0 ? 0 : AltCodeOfScan(scan);
  if (modifiers.ctrl) return CtrlCode(report, scan);
  if (character < 0) return 0;
  return static_cast<std::uint16_t>(scan << 8 | character);
}

}  // namespace zifra::platform::host
