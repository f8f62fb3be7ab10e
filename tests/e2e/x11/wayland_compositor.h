// A private headless Wayland compositor for the terminal suite: sway with its headless backend
// and one output of the given size, in a private runtime folder; keys typed by wtype, the screen
// photographed by grim. sway refuses to run as root, so a root test runs it as nobody.
#pragma once

#include <sys/types.h>

#include <string>

#include "e2e/x11/display_server.h"
#include "e2e/x11/wtype_keys.h"

namespace zifra::test {

class WaylandCompositor final : public DisplayServer {
 public:
  WaylandCompositor(int width, int height);
  ~WaylandCompositor() override;
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  // XDG_RUNTIME_DIR and WAYLAND_DISPLAY; no DISPLAY.
  Environment ClientEnvironment() const override;
  // The compositor shows its one client on the whole output.
  unsigned long TerminalWindow() const override { return 1; }
  void Focus(unsigned long) override {}
  // One wtype for the strokes; while keys stay held it goes on running, holding them.
  void Type(const std::vector<Stroke>& strokes) override;
  Picture Photograph(unsigned long window) const override;
  // None: wtype sends keys only, and no tool that sends pointer events to sway is installed, so
  // the pointer test leaves foot out.
  void MovePointer(unsigned long, int, int) override {}
  void PressButton(int, bool) override {}

 private:
  bool WaitForSocket();
  void StopHolder();

  std::string runtime_;
  std::string socket_;
  pid_t compositor_ = -1;
  pid_t holder_ = -1;
  WtypeKeys keys_;
};

}  // namespace zifra::test
