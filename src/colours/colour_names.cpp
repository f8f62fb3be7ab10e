/*
 * Keeps the colour names in one table of German texts and translates them at each lookup, not when
 * the table is built.
 */
#include "colours/colour_names.h"

#include "platform/cp437.h"
#include "platform/messages.h"

namespace zifra::colours {

const std::array<toolkit::Text, kColorCount>& ColorNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<toolkit::Text, kColorCount> kNames = {
      TrMark("Schwarz    "_cp), TrMark("Blau       "_cp), TrMark("Grün       "_cp),
      TrMark("Türkis     "_cp), TrMark("Rot        "_cp), TrMark("Fuchsin    "_cp),
      TrMark("Braun      "_cp), TrMark("Hellgrau   "_cp), TrMark("Dunkelgrau "_cp),
      TrMark("Hellblau   "_cp), TrMark("Hellgrün   "_cp), TrMark("Helltürkis "_cp),
      TrMark("Hellrot    "_cp), TrMark("Hellfuchsin"_cp), TrMark("Gelb       "_cp),
      TrMark("Weiß       "_cp),
  };
  return kNames;
}

// The number is not checked; a blinking value must go through ColorNumber first, as 132 to 4.
toolkit::Text ColorName(int number) {
  return Tr(ColorNames()[static_cast<std::size_t>(number)]);
}

}  // namespace zifra::colours
