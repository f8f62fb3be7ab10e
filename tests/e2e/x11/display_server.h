// What the terminal suite needs of the server its terminal draws on: the private Xvfb or a
// headless Wayland compositor. Keys are X key codes of the German layout (evdev), as the walk
// gives them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zifra::test {

// One key event by X key code.
struct Stroke {
  int keycode;
  bool down;
};
// A pause between two keys, as a person types them: without it a terminal that sends Esc as a
// lone byte sends Esc and the next key's sequence as one Alt key.
inline constexpr Stroke kPause{0, false};
inline constexpr int kPauseMs = 150;

// The RGB pixels of a window, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Environment variables to set; an empty value unsets one.
using Environment = std::vector<std::pair<std::string, std::string>>;

class DisplayServer {
 public:
  virtual ~DisplayServer() = default;

  bool Usable() const { return why_not_.empty(); }
  const std::string& WhyNot() const { return why_not_; }

  // What puts a client on this server.
  virtual Environment ClientEnvironment() const = 0;
  // The terminal's window, 0 while there is none.
  virtual unsigned long TerminalWindow() const = 0;
  // Gives the window the keyboard focus, so that the keys reach it.
  virtual void Focus(unsigned long window) = 0;
  // Keys left down stay held until a later call releases them.
  virtual void Type(const std::vector<Stroke>& strokes) = 0;
  // Empty when the window cannot be read.
  virtual Picture Photograph(unsigned long window) const = 0;
  // Moves the pointer to a pixel of the window.
  virtual void MovePointer(unsigned long window, int x, int y) = 0;
  // Button 1 to 3, or 4 and 5 for a notch of the wheel up and down.
  virtual void PressButton(int button, bool down) = 0;

 protected:
  std::string why_not_;
};

}  // namespace zifra::test
