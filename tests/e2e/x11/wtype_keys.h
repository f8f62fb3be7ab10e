// The walk's X key codes of the German layout as wtype's arguments. wtype sends keysyms through a
// keymap of its own and the modifiers as bare state bits (Shift, Lock, Control, Mod1, Mod5): the
// keysyms are the ones the German layout gives for the key in the state so far, which keeps the
// left and right modifier keys apart and the keypad's digits apart from its cursor keys, but Num
// Lock cannot be told to the terminal, and every wtype is a new keyboard whose state starts empty.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "e2e/x11/display_server.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace zifra::test {

class WtypeKeys {
 public:
  WtypeKeys();
  ~WtypeKeys();
  WtypeKeys(const WtypeKeys&) = delete;
  WtypeKeys& operator=(const WtypeKeys&) = delete;

  bool Usable() const { return state_ != nullptr; }
  // The arguments of a new wtype for the strokes: first the modifiers and the keys still held
  // from before, since the new keyboard has none of them.
  std::vector<std::string> Arguments(const std::vector<Stroke>& strokes);
  bool AnyHeld() const { return !held_.empty(); }

 private:
  void Modifiers(std::vector<std::string>& arguments);

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  // The keys down, with the keysym each was pressed as.
  std::map<int, std::string> held_;
  // The modifiers (wtype's names) the current wtype has set.
  std::vector<std::string> modifiers_;
};

}  // namespace zifra::test
