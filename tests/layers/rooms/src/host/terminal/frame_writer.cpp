/*
 * Stands in for writing a frame by returning the machine clock's tick count.
 */
#include "host/terminal/frame_writer.h"

#include "host/machine/clock.h"

namespace fixture {

int WriteFrame() {
  return Ticks();
}

}  // namespace fixture
