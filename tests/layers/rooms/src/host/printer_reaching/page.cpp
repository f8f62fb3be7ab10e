// Compiles as it stands: only the room rules keep the printer out of the frame writer.
#include "host/terminal/frame_writer.h"

namespace fixture {

int DrawPage() {
  return WriteFrame();
}

}  // namespace fixture
