// The direct entry of the grid tools: a number typed into a small window of its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace zifra::toolkit {

// Opens " Direkteingabe " over columns 29 to 51 of screen row row, saving the screen in slot,
// and asks for a decimal number of up to three digits with no exit keys but the field's own.
// The screen comes back from slot afterwards; the output window is the caller's to set again.
std::int32_t AskDirectEntry(int row, int slot, int background, int frame_color,
                            std::string_view help);

}  // namespace zifra::toolkit
