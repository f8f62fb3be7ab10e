#include "colours/colour_names.h"

#include "platform/cp437.h"

namespace zifra::colours {

const std::array<toolkit::Text, kColorCount>& ColorNames() {
  static const std::array<toolkit::Text, kColorCount> kNames = {
      "Schwarz    "_cp, "Blau       "_cp, "Grün       "_cp, "Türkis     "_cp,
      "Rot        "_cp, "Fuchsin    "_cp, "Braun      "_cp, "Hellgrau   "_cp,
      "Dunkelgrau "_cp, "Hellblau   "_cp, "Hellgrün   "_cp, "Helltürkis "_cp,
      "Hellrot    "_cp, "Hellfuchsin"_cp, "Gelb       "_cp, "Weiß       "_cp,
  };
  return kNames;
}

}  // namespace zifra::colours
