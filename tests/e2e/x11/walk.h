// The walk through the program in each X terminal: the hotkeys and their screens, then the
// keyboard viewer with a table of keys typed by key code on the German layout, held modifiers
// and lock keys, and the end with its farewell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/x11/terminals.h"

namespace zifra::test {

// The modifier keys of a chord.
enum Held : std::uint8_t {
  kLeftShift = 1,
  kRightShift = 2,
  kLeftCtrl = 4,
  kRightCtrl = 8,
  kLeftAlt = 16,
  kAltGr = 32,
};

struct Step {
  std::string name;
  std::vector<Stroke> strokes;
  // What the virtual keyboard gives for the strokes.
  std::vector<std::uint16_t> codes;
  // Texts the expected screen must hold, so that the keys are known to reach it.
  std::vector<std::string> shows;
  // The modifiers (Held bits) the keys tell a terminal without live states.
  std::uint8_t told = 0;
  // Terminals that cannot send these keys apart from others, and why.
  std::vector<TerminalKind> cannot;
  std::string why;
};

const std::vector<Step>& Walk();

// The X key codes of the modifier and lock keys (evdev).
inline constexpr int kShiftLKey = 50, kShiftRKey = 62, kCtrlLKey = 37, kCtrlRKey = 105;
inline constexpr int kAltLKey = 64, kAltGrKey = 108;
inline constexpr int kCapsLockKey = 66, kNumLockKey = 77, kScrollLockKey = 78;

}  // namespace zifra::test
