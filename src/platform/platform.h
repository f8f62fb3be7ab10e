// The installed devices and the few operations that combine them. Everything above the platform
// reaches the machine through here and through the console.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/devices.h"

namespace zifra::platform {

struct Devices {
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;
  Clock* clock = nullptr;
  Speaker* speaker = nullptr;
  PrinterPort* printer = nullptr;
  Machine* machine = nullptr;
  System* system = nullptr;
};

// Pre: every pointer is set and outlives the program's use of the platform.
void Install(const Devices& devices);

Display& TheDisplay();
Keyboard& TheKeyboard();
Clock& TheClock();
Speaker& TheSpeaker();
PrinterPort& ThePrinter();
Machine& TheMachine();
System& TheSystem();

// Hands the console's screen to the display.
void PresentScreen();
// The same while the program works on: the display shows it only once the work has gone on
// long enough that its progress should be seen.
void PresentIfDue();

// What a mouse event means where the program is: the BIOS key codes it stands for, in order;
// none where it hits nothing.
using MouseMeaning = std::function<std::vector<std::uint16_t>(const MouseEvent&)>;
// Without a meaning, every mouse event means nothing.
void SetMouseMeaning(MouseMeaning meaning);

// While one lives, the keys of a mouse event already taken wait untouched and a new mouse event
// means nothing: a flush of keys typed ahead drops keys and mouse events, not the rest of a click.
class ClickedKeysKept {
 public:
  ClickedKeysKept();
  ~ClickedKeysKept();
  ClickedKeysKept(const ClickedKeysKept&) = delete;
  ClickedKeysKept& operator=(const ClickedKeysKept&) = delete;

 private:
  bool was_kept_;
};

// Key-pending test as the program's run-time library offers it: true also while the second
// half of an extended key waits. A mouse event that waits becomes the keys it means at once,
// so that the meaning is that of the screen that tests; one that means nothing is dropped.
bool KeyPressed();
// The same test for a program that works between its polls without drawing, such as printing:
// it never sleeps, since an unchanged screen does not mean that the program waits.
bool KeyPressedWhileWorking();
// One byte of a key: an extended key gives 0 first and its scan code on the next call. Keys
// that a mouse event means come first.
std::uint8_t ReadKeyByte();
// True when the key that ReadKeyByte hands out next came from a paste.
bool PastedKeyNext();
// The scan code that the next ReadKeyByte hands out after an extended key's 0; 0 when none waits.
std::uint8_t PendingScanCode();

// Waits, with the screen shown first.
void Delay(int milliseconds);

// Seeds the generator; Random(n) gives 0 to n - 1 (0 for n <= 0).
void Randomize(std::uint32_t seed);
int Random(int n);

// Ends the program with what the console shows left on the screen.
[[noreturn]] void Exit(int code);

// Resets the key-half state and the generator for a fresh start.
void ResetRunTime();

}  // namespace zifra::platform
