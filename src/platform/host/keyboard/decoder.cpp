#include "platform/host/keyboard/decoder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/host/keyboard/decoder_mouse.h"

namespace zifra::platform::host {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBel = 0x07;
// Room for a kitty report with every field: key, both alternates, modifiers, event and text.
constexpr std::size_t kMaxParameterBytes = 48;
constexpr int kMissing = -1;
// No key sequence needs a number this large; one that has it is broken.
constexpr int kLargestNumber = 0xFFFFF;
// More bytes after Alt-] than one key sends: a report, whatever else it looks like.
constexpr std::size_t kMaxTypedStringBytes = 32;
// Keys found typed after Alt-] come this long after it: later than a program that empties the
// type-ahead after each key takes to show one, sooner than anyone types the next.
constexpr int kHeldKeysMs = 50;
constexpr Modifiers kCtrl{.ctrl = true};

// The earlier of two times, either of which may be missing.
std::optional<std::int64_t> Earlier(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  if (!a || (b && *b < *a)) return b;
  return a;
}

// The numbers of a parameter string; an empty field is kMissing. Empty when a number is too
// large.
std::optional<std::vector<int>> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  int value = kMissing;
  for (char ch : parameters) {
    if (ch == ';') {
      numbers.push_back(value);
      value = kMissing;
    } else {
      value = (value == kMissing ? 0 : value * 10) + (ch - '0');
      if (value > kLargestNumber) return std::nullopt;
    }
  }
  numbers.push_back(value);
  return numbers;
}

bool OnlyDigitsAndSemicolons(std::string_view parameters) {
  return parameters.find_first_not_of("0123456789;") == std::string_view::npos;
}

void Merge(Modifiers& into, Modifiers more) {
  into.shift |= more.shift;
  into.alt |= more.alt;
  into.ctrl |= more.ctrl;
}

// The key behind a control byte of its own, or kNone.
Key ControlKey(unsigned char byte) {
  switch (byte) {
    case 0x09:
      return Key::kTab;
    case 0x0D:
      return Key::kEnter;
    case 0x08:
    case 0x7F:
      return Key::kBackspace;
    case ' ':
      return Key::kSpace;
    default:
      return Key::kNone;
  }
}

// What follows Esc to begin a control string: DCS, OSC, SOS, PM and APC.
bool StartsControlString(unsigned char byte) {
  return byte == 'P' || byte == ']' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

KeyDecoder::KeyDecoder(Layout layout, int escape_timeout_ms)
    : layout_(layout), timeout_ms_(escape_timeout_ms) {}

void KeyDecoder::Feed(std::string_view bytes, std::int64_t now_ms) {
  Tick(now_ms);
  bool paused = now_ms - last_byte_ms_ > timeout_ms_;
  if (!bytes.empty()) {
    last_byte_ms_ = now_ms;
    // What was held back was typed before these bytes, and is given with them.
    ReleaseHeld();
  }
  read_after_pause_ = InString() && paused;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    Byte(static_cast<unsigned char>(bytes[at]));
    if (holding_) {
      held_.append(bytes.substr(at + 1));
      break;
    }
  }
  holding_ = false;
  // A report's rest comes in the read after a pause: a string still open after it was typed.
  if (!bytes.empty() && read_after_pause_ && InString() && !string_overlong_) Retype();
  read_after_pause_ = false;
  if (!held_.empty()) held_until_ms_ = now_ms + kHeldKeysMs;
}

void KeyDecoder::Tick(std::int64_t now_ms) {
  // Keys given late may leave an Esc of their own that is due as well.
  for (std::optional<std::int64_t> deadline = OwnDeadline(); deadline && now_ms >= *deadline;
       deadline = OwnDeadline()) {
    if (!held_.empty() && now_ms >= held_until_ms_) {
      ReleaseHeld();
    } else {
      Expire();
    }
  }
  if (carried_) {
    carried_->Tick(now_ms);
    TakeCarriedKeys();
  }
}

std::optional<std::int64_t> KeyDecoder::Deadline() const {
  return Earlier(OwnDeadline(), carried_ ? carried_->Deadline() : std::nullopt);
}

std::optional<std::int64_t> KeyDecoder::OwnDeadline() const {
  return Earlier(StateDeadline(),
                 held_.empty() ? std::nullopt : std::optional<std::int64_t>(held_until_ms_));
}

std::optional<std::int64_t> KeyDecoder::StateDeadline() const {
  switch (state_) {
    case State::kGround:
      return std::nullopt;
    case State::kEscape:
    case State::kUtf8:
      return last_byte_ms_ + timeout_ms_;
    default:
      // Begun, it is no lone Esc: the rest may come late, but not later than a lone Esc may.
      return last_byte_ms_ + std::max(timeout_ms_, kSequenceTimeoutMs);
  }
}

InputEvent KeyDecoder::TakeInput() {
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyDecoder::Byte(unsigned char byte) {
  switch (state_) {
    case State::kGround:
      return Ground(byte);
    case State::kEscape:
      return Escape(byte);
    case State::kCsi:
      return ControlSequence(byte);
    case State::kSs3:
      return Ss3(byte);
    case State::kLinuxFunction:
      return LinuxFunction(byte);
    case State::kString:
      return ControlString(byte);
    case State::kStringEscape:
      return ControlStringEscape(byte);
    case State::kUtf8:
      return Utf8(byte);
    case State::kX10Mouse:
      return X10Mouse(byte);
    case State::kPaste:
      return Paste(byte);
  }
}

void KeyDecoder::Ground(unsigned char byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    prefixed_ = false;
  } else if (byte >= 0x80) {
    StartUtf8(byte, false);
  } else if (byte > ' ' && byte < 0x7F) {
    Emit(BiosCodeForChar(byte, layout_));
  } else {
    EmitControl(byte);
  }
}

void KeyDecoder::EmitControl(unsigned char byte) {
  if (Key key = ControlKey(byte); key != Key::kNone) {
    // The console sends Shift-Tab and Ctrl-Enter as Tab and Enter.
    Modifiers modifiers;
    AddConsoleState(key, modifiers, ConsoleNow());
    return EmitKey(key, modifiers);
  }
  switch (byte) {
    // Ctrl-2 and the Ctrl keys beside the letters, at their places on the US keyboard where
    // terminals produce them.
    case 0x00:
      return Emit(0x0300, kCtrl);
    case 0x1C:
      return Emit(0x2B1C, kCtrl);
    case 0x1D:
      return Emit(0x1B1D, kCtrl);
    case 0x1E:
      return Emit(0x071E, kCtrl);
    case 0x1F:
      return Emit(0x0C1F, kCtrl);
    default:
      return Emit(BiosCodeForChar(byte, layout_), kCtrl);
  }
}

void KeyDecoder::Escape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    alt_ = prefixed_;
    return EnterSequence(byte == '[' ? State::kCsi : State::kSs3);
  }
  if (prefixed_) Emit(BiosCodeOfKey(Key::kEscape, Modifiers{}));
  if (byte == kEsc) {
    prefixed_ = true;
    return;
  }
  if (StartsControlString(byte)) return EnterString(byte);
  state_ = State::kGround;
  if (byte >= 0x80) return StartUtf8(byte, true);
  if (byte > ' ' && byte < 0x7F) return EmitCharacter(byte, true);
  // Alt with a control key; other control bytes after an Esc (Ctrl-Alt-letter) give no key.
  if (Key key = ControlKey(byte); key != Key::kNone) EmitKey(key, Modifiers{.alt = true});
}

void KeyDecoder::EnterSequence(State state) {
  state_ = state;
  parameters_.clear();
  broken_ = false;
}

void KeyDecoder::EnterString(unsigned char introducer) {
  state_ = State::kString;
  string_introducer_ = introducer;
  string_bytes_.clear();
  string_overlong_ = false;
  // A pause before this read was not within this string.
  read_after_pause_ = false;
}

// A terminal's report, never a key: dropped whole, whatever it holds, unless it was typed.
void KeyDecoder::ControlString(unsigned char byte) {
  KeepStringByte(byte);
  if (byte == kBel) {
    state_ = State::kGround;
  } else if (byte == kEsc) {
    state_ = State::kStringEscape;
  }
}

void KeyDecoder::ControlStringEscape(unsigned char byte) {
  KeepStringByte(byte);
  if (byte == '\\') {
    state_ = State::kGround;
  } else if (byte != kEsc) {
    // An Esc that does not end the string breaks it off and begins what follows; after a
    // pause, it is a key typed after Alt with the introducer.
    if (read_after_pause_ && !string_overlong_) {
      Retype();
      holding_ = true;
      return;
    }
    state_ = State::kEscape;
    prefixed_ = false;
    Escape(byte);
  }
}

void KeyDecoder::KeepStringByte(unsigned char byte) {
  if (string_bytes_.size() < kMaxTypedStringBytes) {
    string_bytes_.push_back(static_cast<char>(byte));
  } else {
    string_overlong_ = true;
  }
}

void KeyDecoder::Retype() {
  state_ = State::kGround;
  EmitCharacter(string_introducer_, true);
  held_ = std::move(string_bytes_);
  string_bytes_.clear();
}

void KeyDecoder::ReleaseHeld() {
  std::string held = std::move(held_);
  held_.clear();
  for (char ch : held) Byte(static_cast<unsigned char>(ch));
}

void KeyDecoder::Abandon(unsigned char byte) {
  state_ = State::kGround;
  Ground(byte);
}

void KeyDecoder::AddParameter(unsigned char byte) {
  if (parameters_.size() < kMaxParameterBytes) {
    parameters_.push_back(static_cast<char>(byte));
  } else {
    broken_ = true;
  }
}

void KeyDecoder::ControlSequence(unsigned char byte) {
  if (byte >= 0x30 && byte <= 0x3F) {
    AddParameter(byte);
  } else if (byte == '$' && RxvtShiftKey()) {
    // rxvt ends Shift keys with '$', which is an intermediate byte elsewhere.
    state_ = State::kGround;
    DispatchCsi('$');
  } else if (byte >= 0x20 && byte <= 0x2F) {
    // No key has intermediate bytes: a report (DECRQM's answer ends in $ y) is dropped whole at
    // its final byte.
    broken_ = true;
  } else if (byte == '[' && parameters_.empty() && !broken_) {
    state_ = State::kLinuxFunction;
  } else if (byte == 'M' && parameters_.empty() && !broken_) {
    state_ = State::kX10Mouse;
    x10_report_.clear();
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    DispatchCsi(static_cast<char>(byte));
  } else {
    Abandon(byte);
  }
}

bool KeyDecoder::RxvtShiftKey() const {
  return !broken_ && !parameters_.empty() &&
         parameters_.find_first_not_of("0123456789") == std::string::npos;
}

void KeyDecoder::DispatchCsi(char final) {
  if (broken_) return;
  if (parameters_.starts_with('<')) {
    return EmitMouse(SgrMouseReport(std::string_view(parameters_).substr(1), final));
  }
  if (final == '~' && parameters_ == "200") {
    state_ = State::kPaste;
    paste_ = PasteText{};
    return;
  }
  if (DispatchKitty(final) || DispatchWin32(final) || !OnlyDigitsAndSemicolons(parameters_)) {
    return;
  }
  std::optional<std::vector<int>> parsed = Numbers(parameters_);
  if (!parsed) return;
  const std::vector<int>& numbers = *parsed;
  Modifiers modifiers{.alt = alt_};
  bool plain = numbers.size() < 2;
  if (!plain) Merge(modifiers, ModifiersFromParameter(numbers[1]));
  Key key = Key::kNone;
  switch (final) {
    case '~':
    case '$':
    case '^':
    case '@':
      key = TildeKey(numbers[0], modifiers);
      modifiers.shift |= final == '$' || final == '@';
      modifiers.ctrl |= final == '^' || final == '@';
      break;
    case 'Z':
      key = Key::kTab;
      modifiers.shift = true;
      break;
    case 'a':
    case 'b':
    case 'c':
    case 'd':
      // rxvt's Shift with the arrow keys.
      key = CursorFinalKey(static_cast<char>(final - 'a' + 'A'));
      modifiers.shift = true;
      break;
    default:
      key = CursorFinalKey(final);
      break;
  }
  if (plain) AddConsoleState(key, modifiers, ConsoleNow());
  EmitKey(key, modifiers);
}

bool KeyDecoder::DispatchKitty(char final) {
  std::string_view parameters = parameters_;
  if (final == 'u' && parameters.starts_with('?')) {
    // The answer to the query of the protocol's flags: the terminal speaks it.
    kitty_ = true;
    status_.StartKitty();
    return true;
  }
  bool kitty_form = final == 'u' || parameters.find(':') != std::string_view::npos;
  // Once the protocol is on, its functional keys' legacy forms carry lock bits too.
  if (!kitty_form && !kitty_) return false;
  std::optional<KittyReport> report = ParseKittyReport(parameters, final);
  if (!report) return kitty_form;
  status_.Report(*report);
  if (report->event != KittyEvent::kRelease) {
    Emit(BiosCodeOfKittyReport(*report, layout_), ModifiersOfKitty(report->modifiers));
  }
  return true;
}

bool KeyDecoder::DispatchWin32(char final) {
  if (final != '_') return false;
  std::optional<Win32Report> report = ParseWin32Report(parameters_);
  if (!report) return true;
  win32_ = true;
  if (CarriesOnlyText(*report)) {
    if (report->down) DecodeCarried(report->character);
    return true;
  }
  status_.Report(*report);
  std::uint16_t code = BiosCodeOfWin32Report(*report, layout_);
  for (int times = report->down ? TimesGiven(*report) : 1; times > 0; --times) Emit(code);
  return true;
}

void KeyDecoder::DecodeCarried(char16_t character) {
  // Half of a character beyond code page 437's reach is dropped as the whole would be.
  if (decodes_carried_ || IsSurrogate(character)) return;
  if (!carried_) {
    carried_ = std::make_unique<KeyDecoder>(layout_, timeout_ms_);
    carried_->decodes_carried_ = true;
  }
  std::string bytes;
  AppendUtf8(bytes, character);
  carried_->Feed(bytes, last_byte_ms_);
  TakeCarriedKeys();
}

void KeyDecoder::TakeCarriedKeys() {
  while (carried_->HasInput()) {
    InputEvent event = carried_->TakeInput();
    if (event.mouse || event.pasted) {
      events_.push_back(event);
    } else {
      Emit(event.key);
    }
  }
}

void KeyDecoder::Ss3(unsigned char byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    AddParameter(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    DispatchSs3(static_cast<char>(byte));
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::DispatchSs3(char final) {
  std::optional<std::vector<int>> numbers = Numbers(parameters_);
  if (broken_ || !numbers) return;
  Modifiers modifiers{.alt = alt_};
  // Older terminals put the modifier alone before the final byte (SS3 5 P); others as 1;5.
  if (!parameters_.empty()) Merge(modifiers, ModifiersFromParameter(numbers->back()));
  if (final >= 'a' && final <= 'd') {
    // rxvt's Ctrl with the arrow keys.
    modifiers.ctrl = true;
    return EmitKey(CursorFinalKey(static_cast<char>(final - 'a' + 'A')), modifiers);
  }
  if (linux_console_) {
    std::optional<ConsoleKeys> now = ConsoleNow();
    Key key = ConsoleKeypadKey(final, now);
    if (parameters_.empty()) AddConsoleState(key, modifiers, now);
    return EmitKey(key, modifiers);
  }
  Key key = CursorFinalKey(final);
  EmitKey(key != Key::kNone ? key : KeypadFinalKey(final), modifiers);
}

Key KeyDecoder::ConsoleKeypadKey(char final, const std::optional<ConsoleKeys>& now) const {
  switch (final) {
    case 'Q':
      return Key::kPadSlash;
    case 'R':
      return Key::kPadStar;
    case 'S':
      return Key::kPadMinus;
    case 'l':
      return Key::kPadPlus;
    // The keypad's parenthesis, a key the PC keyboard lacks.
    case 'P':
      return Key::kNone;
    default:
      break;
  }
  Key key = CursorFinalKey(final);
  if (key != Key::kNone) return key;
  key = KeypadFinalKey(final);
  // In application mode the console sends the digit keys' codes whatever Num Lock says.
  if (now && !now->num_lock) key = KeypadCursorKey(key);
  return key;
}

void KeyDecoder::AddConsoleState(Key& key, Modifiers& modifiers,
                                 const std::optional<ConsoleKeys>& now) const {
  if (!now) return;
  Merge(modifiers, now->held);
  // Shift-F1 and Shift-F2 have the bytes of F11 and F12; the console cannot tell Shift-F11.
  if (now->held.shift && key == Key::kF11) key = Key::kF1;
  if (now->held.shift && key == Key::kF12) key = Key::kF2;
}

std::optional<ConsoleKeys> KeyDecoder::ConsoleNow() const {
  if (!linux_console_ || !console_now_) return std::nullopt;
  return console_now_();
}

void KeyDecoder::UseLinuxConsole(ConsoleKeysNow now) {
  linux_console_ = true;
  console_now_ = std::move(now);
}

void KeyDecoder::LinuxFunction(unsigned char byte) {
  state_ = State::kGround;
  if (byte >= 'A' && byte <= 'E') {
    Key key = KeyAfter(Key::kF1, byte - 'A');
    Modifiers modifiers{.alt = alt_};
    AddConsoleState(key, modifiers, ConsoleNow());
    return EmitKey(key, modifiers);
  }
  if (byte < 0x20 || byte >= 0x7F) Ground(byte);
}

void KeyDecoder::StartUtf8(unsigned char lead, bool alt) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8_left_ = 1;
    utf8_minimum_ = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8_left_ = 2;
    utf8_minimum_ = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8_left_ = 3;
    utf8_minimum_ = 0x10000;
  } else {
    // Not a lead byte: invalid input is dropped.
    return;
  }
  utf8_value_ = lead & (0x3F >> utf8_left_);
  alt_ = alt;
  state_ = State::kUtf8;
}

void KeyDecoder::Utf8(unsigned char byte) {
  if ((byte & 0xC0) != 0x80) return Abandon(byte);
  utf8_value_ = (utf8_value_ << 6) | (byte & 0x3F);
  if (--utf8_left_ > 0) return;
  state_ = State::kGround;
  bool valid = utf8_value_ >= utf8_minimum_ && utf8_value_ <= 0x10FFFF && !IsSurrogate(utf8_value_);
  int code = valid ? TypedCp437(utf8_value_) : -1;
  // A character that code page 437 lacks has no key.
  if (code >= 0) EmitCharacter(static_cast<std::uint8_t>(code), alt_);
}

// A paste types its characters, but presses no modifier and no Ins, so the status stays.
void KeyDecoder::Paste(unsigned char byte) {
  std::string characters;
  if (paste_.Byte(byte, characters)) state_ = State::kGround;
  for (char ch : characters) {
    events_.push_back(
        InputEvent::OfKey(BiosCodeForChar(static_cast<std::uint8_t>(ch), layout_), true));
  }
}

// Any three bytes: a report that a byte in it would break off could not be told from one that
// holds that byte.
void KeyDecoder::X10Mouse(unsigned char byte) {
  x10_report_.push_back(static_cast<char>(byte));
  if (x10_report_.size() < kX10ReportBytes) return;
  state_ = State::kGround;
  auto at = [this](int i) { return static_cast<unsigned char>(x10_report_[i]); };
  EmitMouse(X10MouseReport(at(0), at(1), at(2), x10_held_));
}

void KeyDecoder::EmitMouse(const std::optional<MouseEvent>& event) {
  if (!event) return;
  if (event->action == MouseEvent::Action::kPress) x10_held_ = event->button;
  if (event->action == MouseEvent::Action::kRelease) x10_held_ = 0;
  events_.push_back(InputEvent::OfMouse(*event));
}

void KeyDecoder::Expire() {
  State expired = state_;
  state_ = State::kGround;
  bool bare = parameters_.empty() && !broken_;
  switch (expired) {
    case State::kEscape:
      if (prefixed_) Emit(BiosCodeOfKey(Key::kEscape, Modifiers{}));
      return Emit(BiosCodeOfKey(Key::kEscape, Modifiers{}));
    case State::kCsi:
    case State::kSs3:
      // Esc with [ or O and nothing after it was typed as Alt with that character.
      if (!bare) return;
      if (alt_) Emit(BiosCodeOfKey(Key::kEscape, Modifiers{}));
      return EmitCharacter(expired == State::kCsi ? '[' : 'O', true);
    case State::kString:
      // Esc with P, ], X, ^ or _ alone was Alt with that key; an Alt prefix before it is
      // already given as Esc.
      if (string_bytes_.empty() && !string_overlong_) EmitCharacter(string_introducer_, true);
      return;
    default:
      return;
  }
}

void KeyDecoder::EmitKey(Key key, Modifiers modifiers) {
  if (key != Key::kNone) Emit(BiosCodeOfKey(key, modifiers), modifiers);
}

void KeyDecoder::EmitCharacter(std::uint8_t cp437, bool alt) {
  if (!alt) {
    // A glyph below 32 typed as a character is not the Ctrl key of the same code.
    bool glyph = cp437 < ' ' || cp437 == 0x7F;
    return Emit(glyph ? cp437 : BiosCodeForChar(cp437, layout_));
  }
  if (cp437 == ' ') return EmitKey(Key::kSpace, Modifiers{.alt = true});
  Emit(AltCodeOfScan(static_cast<std::uint8_t>(BiosCodeForChar(cp437, layout_) >> 8)),
       Modifiers{.alt = true});
}

void KeyDecoder::Emit(std::uint16_t code, Modifiers modifiers) {
  if (code == 0) return;
  events_.push_back(InputEvent::OfKey(code));
  status_.LegacyKey(modifiers);
  status_.KeyGiven(code);
}

}  // namespace zifra::platform::host
