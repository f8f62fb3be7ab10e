#include "platform/host/terminal/display.h"

#include "platform/host/machine/clock.h"
#include "platform/host/terminal/clipboard.h"

namespace zifra::platform::host {

HostDisplay::HostDisplay(Terminal& terminal, ColorDepth depth, std::optional<FontPositions> font,
                         MonotonicClock clock)
    : terminal_(terminal), clock_(std::move(clock)) {
  caps_.depth = depth;
  caps_.font = std::move(font);
  caps_.size = terminal.Size();
}

void HostDisplay::Present(const ScreenBuffer& screen, const HardwareCursor& cursor) {
  working_since_.reset();
  // Measured as the terminal was taken over, before the first frame.
  caps_.one_cell = terminal_.OneCellGlyphs();
  // The program presents whenever it waits; an idle one mostly presents what is shown.
  bool unchanged = shown_.shows == Frame::Shows::kScreen && shown_.caps == caps_ &&
                   shown_.cells == screen && shown_.cursor == cursor;
  if (unchanged && !bell_) return;
  FrameOutput frame = WriteFrame(shown_, screen, cursor, caps_);
  if (bell_) frame.bytes += '\a';
  bell_ = false;
  bool sent = frame.bytes.empty() || terminal_.Write(frame.bytes);
  shown_ = std::move(frame.presented);
  // Part of the frame was dropped: what the terminal shows is no longer known.
  if (!sent) shown_.shows = Frame::Shows::kUnknown;
}

void HostDisplay::PresentIfDue(const ScreenBuffer& screen, const HardwareCursor& cursor) {
  std::int64_t now = clock_();
  if (!working_since_) {
    working_since_ = now;
  } else if (now - *working_since_ >= kProgressFrameMs) {
    Present(screen, cursor);
  }
}

void HostDisplay::Copy(std::string_view utf8) {
  terminal_.Write(ClipboardSequence(utf8));
}

void HostDisplay::Resized() {
  caps_.size = terminal_.Size();
  if (shown_.shows == Frame::Shows::kUnknown) return;
  // The terminal may have cleared, reflowed or drawn over its cells, even when it ends at the size
  // shown before, so the screen is drawn whole.
  shown_.shows = Frame::Shows::kUnknown;
  Present(shown_.cells, shown_.cursor);
}

}  // namespace zifra::platform::host
