// What each menu entry and each hotkey starts.
#pragma once

#include <cstdint>

namespace zifra::shell {

// Runs the action of a menu entry (menu and line from 1); separators and entries without an
// action do nothing.
void RunEntry(int menu, int line);
// The action of a hotkey code, or false when the code is no hotkey.
bool RunHotkey(std::uint8_t code);

}  // namespace zifra::shell
