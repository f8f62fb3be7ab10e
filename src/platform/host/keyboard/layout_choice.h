// The machine's keyboard layout as Debian and Ubuntu record it for the console and the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard_layout.h"
#include "platform/language.h"

namespace zifra::platform::host {

inline constexpr const char* kKeyboardConfigPath = "/etc/default/keyboard";

// The first layout of XKBLAYOUT in the file's text (shell assignments), empty when it has none.
std::string XkbLayoutOf(std::string_view config);
// de, at and ch are German keyboards; every other layout gets the US scan codes.
Layout LayoutOfXkb(std::string_view xkb_layout);
// ZIFRA_KEYB=us selects the US layout, as the DOS KEYB command would; anything else is German.
Layout LayoutFrom(std::string_view keyb);
// ZIFRA_KEYB when set, else the layout the file names, else XKB_DEFAULT_LAYOUT's first one, else
// the screens' language: German with German, US with English.
Layout ChooseLayout(std::string_view keyb, const std::optional<std::string>& config,
                    std::string_view xkb_default, Language language);

}  // namespace zifra::platform::host
