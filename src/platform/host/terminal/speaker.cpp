/*
 * Turns a tone into at most one bell, then sleeps its length whatever the pitch.
 */
#include "platform/host/terminal/speaker.h"

namespace zifra::platform::host {
namespace {

constexpr int kShortestAudibleMs = 10;

}  // namespace

void HostSpeaker::Tone(int, int milliseconds) {
  if (milliseconds >= kShortestAudibleMs) terminal_.Write("\a");
  clock_.Sleep(milliseconds);
}

}  // namespace zifra::platform::host
