// A private X server for the end-to-end tests in X terminal emulators: Xvfb on a free display with
// the German keyboard layout, keys sent through XTEST by key code, windows found, focused and
// photographed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace zifra::test {

// The RGB pixels of a window, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Usable() const { return why_not_.empty(); }
  const std::string& WhyNot() const { return why_not_; }
  // ":N", for the DISPLAY of the programs started on it.
  const std::string& Name() const { return name_; }

  // The largest mapped top-level window, 0 while there is none.
  unsigned long TerminalWindow() const;
  // Gives the window the keyboard focus, so that XTEST's keys reach it.
  void Focus(unsigned long window);
  void Press(int keycode);
  void Release(int keycode);
  // Lock keys toggle: pressed and released once each.
  void Tap(int keycode);
  // Empty when the window cannot be read.
  Picture Photograph(unsigned long window) const;

 private:
  bool MakeGermanKeymap();
  void Stop();

  std::string why_not_;
  std::string name_;
  std::string xkb_directory_;
  pid_t server_ = -1;
  _XDisplay* display_ = nullptr;
};

}  // namespace zifra::test
