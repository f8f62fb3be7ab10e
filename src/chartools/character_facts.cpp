/*
 * Answers two yes-or-no questions about a character code by comparing it with fixed sets.
 */
#include "chartools/character_facts.h"

#include "platform/cp437.h"
#include "toolkit/text.h"

namespace zifra::chartools {

bool OnGermanKeyboard(std::uint8_t code) {
  // Umlauts are listed as capitals only, as the code is upper-cased before the search.
  static const toolkit::Text kKeyboardExtras = "°ß²ⁿÜÖÄ|µ,"_cp;
  if (code >= 32 && code <= 126) return true;
  return kKeyboardExtras.find(static_cast<char>(toolkit::UpCaseGerman(code))) !=
         toolkit::Text::npos;
}

bool IsCriticalCode(std::uint8_t code) {
  return code == 7 || code == 8 || code == 10 || code == 12 || code == 13;
}

}  // namespace zifra::chartools
