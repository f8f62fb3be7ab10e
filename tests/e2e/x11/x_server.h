// A private X server for the end-to-end tests in X terminal emulators: Xvfb on a free display with
// the German keyboard layout, keys sent through XTEST by key code, windows found, focused and
// photographed.
#pragma once

#include <sys/types.h>

#include <string>

#include "e2e/x11/display_server.h"

struct _XDisplay;

namespace zifra::test {

class XServer final : public DisplayServer {
 public:
  XServer();
  ~XServer() override;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // DISPLAY=:N.
  Environment ClientEnvironment() const override;
  // The largest mapped top-level window.
  unsigned long TerminalWindow() const override;
  void Focus(unsigned long window) override;
  void Type(const std::vector<Stroke>& strokes) override;
  Picture Photograph(unsigned long window) const override;
  void MovePointer(unsigned long window, int x, int y) override;
  void PressButton(int button, bool down) override;

 private:
  bool MakeGermanKeymap();
  void Stop();

  std::string name_;
  std::string xkb_directory_;
  pid_t server_ = -1;
  _XDisplay* display_ = nullptr;
};

}  // namespace zifra::test
