#include "platform/platform.h"

#include <cstdlib>
#include <deque>
#include <random>

#include "platform/console.h"

namespace zifra::platform {
namespace {

Devices installed;
// The scan code of an extended key whose 0 was already handed out; 0 when none waits.
std::uint8_t pending_scan = 0;
std::mt19937 generator;
// The screen at the last key-pending test: unchanged since then, with no key taken in between,
// means the program is waiting. The test right after a key (a flush) answers at once.
ScreenBuffer polled_screen{};
HardwareCursor polled_cursor;
bool key_taken_since_poll = false;
MouseMeaning mouse_meaning;
// The keys of a mouse event not yet handed out.
std::deque<std::uint16_t> clicked_keys;

bool clicked_kept = false;

bool ClickedKeyWaits() {
  return !clicked_kept && !clicked_keys.empty();
}

void Mean(const MouseEvent& event) {
  if (!mouse_meaning || clicked_kept) return;
  for (std::uint16_t key : mouse_meaning(event)) clicked_keys.push_back(key);
}

// The device's pending test, with waiting mouse events turned into their keys.
bool KeyOrClickPending(bool may_sleep) {
  Keyboard& keyboard = TheKeyboard();
  while (keyboard.KeyPending(may_sleep)) {
    if (!keyboard.MouseNext()) return true;
    Mean(*keyboard.ReadInput().mouse);
    if (ClickedKeyWaits()) return true;
    // Dropped: what waits behind it is there at once, or the next test sleeps.
    may_sleep = false;
  }
  return false;
}

std::uint16_t NextKey() {
  for (;;) {
    if (ClickedKeyWaits()) {
      std::uint16_t key = clicked_keys.front();
      clicked_keys.pop_front();
      return key;
    }
    InputEvent event = TheKeyboard().ReadInput();
    if (!event.mouse) return event.key;
    Mean(*event.mouse);
  }
}

bool ChangedSinceLastPoll() {
  const ScreenBuffer& screen = console::Buffer();
  HardwareCursor cursor = console::Cursor();
  bool changed = screen != polled_screen || cursor != polled_cursor;
  if (changed) {
    polled_screen = screen;
    polled_cursor = cursor;
  }
  return changed;
}

}  // namespace

void Install(const Devices& devices) {
  installed = devices;
}

Display& TheDisplay() {
  return *installed.display;
}
Keyboard& TheKeyboard() {
  return *installed.keyboard;
}
Clock& TheClock() {
  return *installed.clock;
}
Speaker& TheSpeaker() {
  return *installed.speaker;
}
PrinterPort& ThePrinter() {
  return *installed.printer;
}
Machine& TheMachine() {
  // A question to the machine can take long on a host (a disk, a network drive): progress shows.
  PresentIfDue();
  return *installed.machine;
}
System& TheSystem() {
  return *installed.system;
}

void PresentScreen() {
  TheDisplay().Present(console::Buffer(), console::Cursor());
}

void PresentIfDue() {
  TheDisplay().PresentIfDue(console::Buffer(), console::Cursor());
}

ClickedKeysKept::ClickedKeysKept() : was_kept_(clicked_kept) {
  clicked_kept = true;
}

ClickedKeysKept::~ClickedKeysKept() {
  clicked_kept = was_kept_;
}

void SetMouseMeaning(MouseMeaning meaning) {
  mouse_meaning = std::move(meaning);
}

bool KeyPressed() {
  if (pending_scan != 0 || ClickedKeyWaits()) return true;
  bool waiting = !ChangedSinceLastPoll() && !key_taken_since_poll;
  key_taken_since_poll = false;
  // A screen drawn with key tests between its steps goes out once, when the program waits.
  if (waiting) {
    PresentScreen();
  } else {
    PresentIfDue();
  }
  return KeyOrClickPending(waiting);
}

bool KeyPressedWhileWorking() {
  if (pending_scan != 0 || ClickedKeyWaits()) return true;
  PresentIfDue();
  return KeyOrClickPending(false);
}

std::uint8_t ReadKeyByte() {
  key_taken_since_poll = true;
  if (pending_scan != 0) {
    std::uint8_t scan = pending_scan;
    pending_scan = 0;
    return scan;
  }
  PresentScreen();
  std::uint16_t code = NextKey();
  auto character = static_cast<std::uint8_t>(code & 0xFF);
  auto scan = static_cast<std::uint8_t>(code >> 8);
  // The grey keys' E0h prefix counts as an extended key, as the standard service reports it.
  if (character == 0 || (character == 0xE0 && scan != 0)) {
    pending_scan = scan;
    return 0;
  }
  return character;
}

bool PastedKeyNext() {
  return pending_scan == 0 && !ClickedKeyWaits() && TheKeyboard().PastedNext();
}

std::uint8_t PendingScanCode() {
  return pending_scan;
}

void Delay(int milliseconds) {
  PresentScreen();
  TheClock().Sleep(milliseconds);
}

void Randomize(std::uint32_t seed) {
  generator.seed(seed);
}

int Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

void Exit(int code) {
  TheSystem().Exit(code, console::Buffer(), console::Cursor());
  // A device whose program end returns has broken its contract; never run on.
  std::abort();
}

void ResetRunTime() {
  pending_scan = 0;
  clicked_keys.clear();
  polled_screen = {};
  polled_cursor = {};
  key_taken_since_poll = false;
  generator.seed(std::mt19937::default_seed);
}

}  // namespace zifra::platform
