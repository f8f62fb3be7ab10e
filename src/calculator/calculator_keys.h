// What the calculator's keys do to its state: typing a number, the functions, and the operators,
// which compute strictly from left to right.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::calculator {

struct Calculator {
  toolkit::Text entry = "0";  // digits with at most one point, no sign
  char sign = ' ';
  // On while the shown number is being typed or came from a number key or a function.
  bool entry_active = false;
  // What the next operator key carries out; '=', '%' and Enter carry out nothing.
  std::uint8_t pending_op = '=';
  long double left = 0;
  long double right = 0;
};

// Entry "0", no sign, nothing pending; the operands stay.
void Clear(Calculator& c);

// The sign and the entry as the display shows them.
toolkit::Text DisplayText(const Calculator& c);

// Acts on one key (letters as capitals). False when the key ran into an error (a division by
// zero or a result of 10^15 or more); the state is then cleared and the key has done the rest of
// its work.
bool PressKey(Calculator& c, std::uint8_t key);

}  // namespace zifra::calculator
