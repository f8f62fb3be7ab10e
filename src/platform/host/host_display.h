// The console hardware on the terminal: presents the screen buffer frame by frame.
#pragma once

#include "platform/devices.h"
#include "platform/host/frame_writer.h"
#include "platform/host/terminal.h"

namespace zifra::platform::host {

class HostDisplay final : public Display {
 public:
  // font: the Linux console's font positions, when the output goes to one.
  HostDisplay(Terminal& terminal, ColorDepth depth, std::optional<FontPositions> font = {});

  void Present(const ScreenBuffer& screen, const HardwareCursor& cursor) override;
  // Rings with the next frame's write.
  void Bell() override { bell_ = true; }
  bool IsMonochrome() const override { return caps_.Monochrome(); }

  // The terminal has changed its size or was given back for a while: the last screen is drawn
  // anew, whole.
  void Resized();
  ColorDepth Depth() const { return caps_.depth; }

 private:
  Terminal& terminal_;
  TerminalCaps caps_;
  Frame shown_;
  bool bell_ = false;
};

}  // namespace zifra::platform::host
