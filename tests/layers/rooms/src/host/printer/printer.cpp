/*
 * Derives the printer timeout from the machine clock: 18 ticks times ten gives 180.
 */
#include "host/machine/clock.h"

namespace fixture {

int PrinterTimeout() {
  return Ticks() * 10;
}

}  // namespace fixture
