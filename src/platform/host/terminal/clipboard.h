// The clipboard through the terminal: OSC 52, which kitty, foot, Alacritty, tmux (set-clipboard
// on) and a permissive xterm hand on to the desktop's clipboard.
#pragma once

#include <string>
#include <string_view>

namespace zifra::platform::host {

std::string Base64(std::string_view bytes);
// The sequence that puts text on the clipboard (selection c); control characters in the text are
// left out, so that nothing pasted later can act on a terminal or a shell.
std::string ClipboardSequence(std::string_view utf8);

}  // namespace zifra::platform::host
