#include "host/machine/clock.h"

namespace fixture {

int Ticks() {
  return 18;
}

}  // namespace fixture
