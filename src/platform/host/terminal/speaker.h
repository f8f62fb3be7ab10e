// The PC speaker on a terminal: its bell stands in for a tone.
#pragma once

#include "platform/devices.h"
#include "platform/host/terminal/terminal.h"

namespace zifra::platform::host {

class HostSpeaker final : public Speaker {
 public:
  HostSpeaker(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

  // Rings the bell once for a tone of 10 ms or more (shorter clicks are silent) and waits the
  // tone's whole duration.
  void Tone(int hertz, int milliseconds) override;
  void Silence() override {}

 private:
  Terminal& terminal_;
  Clock& clock_;
};

}  // namespace zifra::platform::host
