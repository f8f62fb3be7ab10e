// Compiled, not run, by two tests: a _cp literal compiles for characters of code page 437 and
// fails to compile for a character without a code, so a typo in a German text cannot slip in.
#include "platform/cp437.h"

namespace zifra {

std::string Literal() {
#ifdef ZIFRA_UNKNOWN_CHARACTER
  return "5 €"_cp;
#else
  return "Größe: ½ ±"_cp;
#endif
}

}  // namespace zifra
