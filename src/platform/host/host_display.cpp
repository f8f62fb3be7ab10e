/*
 * Writes screens to the terminal and keeps the last one in shown_, which WriteFrame starts from
 * and which a resize draws again. Present writes at once unless nothing has changed. PresentIfDue
 * is for long work and passes a screen on to Present only after enough time without one.
 */
#include "platform/host/host_display.h"

#include "platform/host/host_clock.h"

namespace zifra::platform::host {

HostDisplay::HostDisplay(Terminal& terminal, ColorDepth depth)
    : HostDisplay(terminal, depth, MonotonicMs) {}

HostDisplay::HostDisplay(Terminal& terminal, ColorDepth depth, MonotonicClock clock)
    : terminal_(terminal), clock_(std::move(clock)) {
  caps_.depth = depth;
  caps_.size = terminal.Size();
}

void HostDisplay::Present(const ScreenBuffer& screen, const HardwareCursor& cursor) {
  // Ends the current stretch of work, so the next PresentIfDue starts timing afresh.
  working_since_.reset();
  // The program presents whenever it waits; an idle one mostly presents what is shown.
  bool unchanged = shown_.shows == Frame::Shows::kScreen && shown_.caps == caps_ &&
                   shown_.cells == screen && shown_.cursor == cursor;
  // A pending bell needs a write even when the screen is the same.
  if (unchanged && !bell_) return;
  FrameOutput frame = WriteFrame(shown_, screen, cursor, caps_);
  if (bell_) frame.bytes += '\a';
  bell_ = false;
  if (!frame.bytes.empty()) terminal_.Write(frame.bytes);
  shown_ = std::move(frame.presented);
}

void HostDisplay::PresentIfDue(const ScreenBuffer& screen, const HardwareCursor& cursor) {
  std::int64_t now = clock_();
  if (!working_since_) {
    working_since_ = now;
  } else if (now - *working_since_ >= kProgressFrameMs) {
    Present(screen, cursor);
  }
}

void HostDisplay::Resized() {
  caps_.size = terminal_.Size();
  // A changed size makes caps_ differ from shown_.caps, so Present does not skip the same cells.
  if (shown_.shows != Frame::Shows::kUnknown) Present(shown_.cells, shown_.cursor);
}

}  // namespace zifra::platform::host
