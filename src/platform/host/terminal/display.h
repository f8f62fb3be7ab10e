// The console hardware on the terminal: presents the screen buffer frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/devices.h"
#include "platform/host/machine/clock.h"
#include "platform/host/terminal/frame_writer.h"
#include "platform/host/terminal/terminal.h"

namespace zifra::platform::host {

// Work that runs this long shows its progress: over a slow link every frame costs a write.
inline constexpr int kProgressFrameMs = 20;

class HostDisplay final : public Display {
 public:
  // Milliseconds on a clock that only goes forward.
  using MonotonicClock = std::function<std::int64_t()>;

  // font: the Linux console's font positions, when the output goes to one.
  HostDisplay(Terminal& terminal, ColorDepth depth, std::optional<FontPositions> font = {},
              MonotonicClock clock = MonotonicMs);

  void Present(const ScreenBuffer& screen, const HardwareCursor& cursor) override;
  // A frame once the work has gone on for kProgressFrameMs, counted from the first call after
  // the last frame (the program may have waited long before it), so that a screen drawn quickly
  // goes out in one write.
  void PresentIfDue(const ScreenBuffer& screen, const HardwareCursor& cursor) override;
  // Rings with the next frame's write.
  void Bell() override { bell_ = true; }
  bool IsMonochrome() const override { return caps_.Monochrome(); }
  // Through the terminal (OSC 52); a terminal that keeps its clipboard from programs ignores it.
  void Copy(std::string_view utf8) override;

  // The terminal has changed its size or was given back for a while: the last screen is drawn
  // anew, whole.
  void Resized();
  ColorDepth Depth() const { return caps_.depth; }
  // A mouse event's terminal cell as the screen's cell, through the centring.
  MouseEvent OnScreen(const MouseEvent& event) const { return caps_.OnScreen(event); }

 private:
  Terminal& terminal_;
  TerminalCaps caps_;
  Frame shown_;
  bool bell_ = false;
  MonotonicClock clock_;
  // When the work since the last frame was first seen.
  std::optional<std::int64_t> working_since_;
};

}  // namespace zifra::platform::host
