// The sixteen PC text colours and how they map to the colour numbers terminals understand.
#pragma once

#include <array>
#include <cstdint>

namespace zifra::platform::host {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// The CGA/VGA text palette.
inline constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The entry of the 256-colour palette nearest to the colour. Only entries 16 to 255 are
// considered: every such terminal defines them alike, while 0 to 15 follow the user's theme.
int Nearest256(Rgb colour);

// The ANSI colour number (0 to 7) of a PC colour's low three bits: the PC counts blue as bit 0,
// ANSI counts red.
int AnsiColor(int pc_colour);

}  // namespace zifra::platform::host
