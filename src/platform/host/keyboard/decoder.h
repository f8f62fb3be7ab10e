// Decodes terminal input into BIOS keyboard codes and mouse events. A pure state machine: it is
// handed the bytes with the time they arrived and asked with the time whether a lone Esc is due,
// and never reads a clock itself.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/host/keyboard/decoder_paste.h"
#include "platform/host/keyboard/decoder_win32.h"
#include "platform/host/keyboard/keyboard_status.h"
#include "platform/host/keyboard/terminal_keys.h"
#include "platform/keyboard_layout.h"

namespace zifra::platform::host {

// What the Linux console tells of its keyboard at the moment a key is decoded.
struct ConsoleKeys {
  Modifiers held;
  bool num_lock = false;
};
using ConsoleKeysNow = std::function<std::optional<ConsoleKeys>()>;

class KeyDecoder {
 public:
  // How long an Esc byte waits for the rest of a sequence before it counts as the Esc key.
  static constexpr int kDefaultEscapeTimeoutMs = 25;
  // How long the rest of a sequence or control string that has begun (Esc with one of
  // [ O P ] X ^ _) may take to arrive, as over a slow link, before it is dropped as broken.
  static constexpr int kSequenceTimeoutMs = 500;

  explicit KeyDecoder(Layout layout = Layout::kGerman,
                      int escape_timeout_ms = kDefaultEscapeTimeoutMs);

  // Bytes that arrived together at now_ms (any monotonic millisecond count). What waited for
  // more input and timed out before them is resolved first.
  void Feed(std::string_view bytes, std::int64_t now_ms);
  // Resolves what waits for more input once its time is up: a lone Esc becomes the Esc key,
  // an unfinished sequence or control string is dropped.
  void Tick(std::int64_t now_ms);
  // When Tick has something to resolve; empty when nothing waits.
  std::optional<std::int64_t> Deadline() const;

  // Keys and mouse events (in terminal cells) wait in arrival order.
  bool HasInput() const { return !events_.empty(); }
  const InputEvent* NextInput() const { return HasInput() ? &events_.front() : nullptr; }
  // Pre: HasInput().
  InputEvent TakeInput();

  // The keyboard status bytes at 0040:0017 and 0040:0096 as the input has told them.
  std::uint8_t ShiftFlags() const { return status_.ShiftFlags(); }
  std::uint8_t ExtendedShiftFlags() const { return status_.ExtendedShiftFlags(); }
  // The terminal has answered the query for the kitty keyboard protocol.
  bool SpeaksKitty() const { return kitty_; }
  // The terminal has sent a report of win32-input-mode.
  bool SpeaksWin32() const { return win32_; }

  // The terminal is the Linux console: its keypad's application keys are its own, and what its
  // keymap leaves out of a key's bytes (Shift-F1 sends those of F11, Ctrl-Up those of Up) comes
  // from `now`, asked when such a key is decoded; `now` may be empty or answer nothing.
  void UseLinuxConsole(ConsoleKeysNow now);

 private:
  enum class State {
    kGround,
    kEscape,
    kCsi,
    kSs3,
    kLinuxFunction,
    kString,
    kStringEscape,
    kUtf8,
    kX10Mouse,
    kPaste
  };

  void Byte(unsigned char byte);
  void Ground(unsigned char byte);
  void Escape(unsigned char byte);
  void ControlSequence(unsigned char byte);
  // The parameters so far are those of an rxvt Shift key, which ends with '$'.
  bool RxvtShiftKey() const;
  void ControlString(unsigned char byte);
  void ControlStringEscape(unsigned char byte);
  void KeepStringByte(unsigned char byte);
  // The string was Alt with its introducer and then keys: Alt with it is given now, the keys
  // a moment later, so that a program that empties the type-ahead after each key sees them.
  void Retype();
  void ReleaseHeld();
  std::optional<std::int64_t> StateDeadline() const;
  void Ss3(unsigned char byte);
  void LinuxFunction(unsigned char byte);
  void Utf8(unsigned char byte);
  void X10Mouse(unsigned char byte);
  void Paste(unsigned char byte);
  void EmitMouse(const std::optional<MouseEvent>& event);
  void StartUtf8(unsigned char lead, bool alt);
  void Expire();

  void EnterSequence(State state);
  void EnterString(unsigned char introducer);
  // Leaves a sequence that a byte broke off and takes that byte as fresh input.
  void Abandon(unsigned char byte);
  void AddParameter(unsigned char byte);
  void DispatchCsi(char final);
  // Takes the sequence as a kitty report; false when it is none.
  bool DispatchKitty(char final);
  // Takes the sequence as a report of win32-input-mode; false when the final byte is another's.
  bool DispatchWin32(char final);
  // A report's character that no key typed is input of its own: decoded as the bytes a terminal
  // sends for it, apart from the reports around it.
  void DecodeCarried(char16_t character);
  void TakeCarriedKeys();
  // This decoder's own deadline, the held keys' included, apart from the carried decoder's.
  std::optional<std::int64_t> OwnDeadline() const;
  bool InString() const { return state_ == State::kString || state_ == State::kStringEscape; }
  void DispatchSs3(char final);
  // The console's keypad in application mode; kNone for other final bytes.
  Key ConsoleKeypadKey(char final, const std::optional<ConsoleKeys>& now) const;
  // Adds what the console tells to a key whose bytes carried no modifiers.
  void AddConsoleState(Key& key, Modifiers& modifiers, const std::optional<ConsoleKeys>& now) const;
  std::optional<ConsoleKeys> ConsoleNow() const;

  void EmitKey(Key key, Modifiers modifiers);
  void EmitCharacter(std::uint8_t cp437, bool alt);
  void EmitControl(unsigned char byte);
  // Queues a key; the modifiers are those it came with.
  void Emit(std::uint16_t code, Modifiers modifiers = {});

  Layout layout_;
  int timeout_ms_;
  State state_ = State::kGround;
  std::int64_t last_byte_ms_ = 0;
  // In kEscape: an Esc came before this one, so it may be an Alt prefix (rxvt's Alt-Up is
  // ESC ESC [ A) or a key of its own.
  bool prefixed_ = false;
  // The sequence or character being collected came after an Alt prefix.
  bool alt_ = false;
  std::string parameters_;
  // The byte after the Esc that began the control string, and what followed it. A terminal
  // sends a report in one read, or over a slow link in two; a person types Alt-] and then a key
  // after a pause, so a string still open after the read that follows a pause was typed.
  unsigned char string_introducer_ = 0;
  std::string string_bytes_;
  bool string_overlong_ = false;
  // Typed keys found in a string, given at held_until_ms_; while holding_, the rest of the read.
  std::string held_;
  std::int64_t held_until_ms_ = 0;
  bool holding_ = false;
  // The bytes being fed continue a string after a pause longer than a lone Esc waits.
  bool read_after_pause_ = false;
  bool broken_ = false;
  char32_t utf8_value_ = 0;
  char32_t utf8_minimum_ = 0;
  int utf8_left_ = 0;
  std::deque<InputEvent> events_;
  // The bytes of an X10 mouse report so far, and the button it pressed last (its release does
  // not tell which).
  std::string x10_report_;
  PasteText paste_;
  int x10_held_ = 0;
  KeyboardStatus status_;
  bool kitty_ = false;
  bool win32_ = false;
  // The decoder of the reports' carried characters; none inside it, which drops them.
  std::unique_ptr<KeyDecoder> carried_;
  bool decodes_carried_ = false;
  bool linux_console_ = false;
  ConsoleKeysNow console_now_;
};

}  // namespace zifra::platform::host
