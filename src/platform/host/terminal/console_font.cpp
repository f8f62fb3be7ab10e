/*
 * Finds out where the Linux console's font keeps the glyph of each of the 256 character codes. The
 * kernel's map from Unicode to font positions is read in two calls, size first and entries second,
 * then searched once per code.
 */
#include "platform/host/terminal/console_font.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <vector>

#include "platform/cp437.h"

namespace zifra::platform::host {

FontPositions FontPositionsFrom(std::span<const FontMapEntry> map) {
  FontPositions positions;
  // Codes without an entry in the map keep this mark.
  positions.fill(kNotInFont);
  for (int code = 0; code < 256; ++code) {
    char32_t glyph = GlyphOf(static_cast<std::uint8_t>(code));
    for (const FontMapEntry& entry : map) {
      if (entry.unicode == glyph) {
        positions[static_cast<std::size_t>(code)] = entry.position;
        // The first entry for a glyph wins over later ones.
        break;
      }
    }
  }
  return positions;
}

std::optional<FontPositions> ReadConsoleFont(int fd) {
  char type = 0;
  // This request serves as the test for a console: a terminal emulator's descriptor fails it.
  if (ioctl(fd, KDGKBTYPE, &type) != 0) return std::nullopt;
  // The first call tells the number of entries: it fails with ENOMEM for want of room.
  unimapdesc query{0, nullptr};
  ioctl(fd, GIO_UNIMAP, &query);
  if (query.entry_ct == 0) return std::nullopt;
  std::vector<unipair> pairs(query.entry_ct);
  unimapdesc full{query.entry_ct, pairs.data()};
  if (ioctl(fd, GIO_UNIMAP, &full) != 0) return std::nullopt;
  std::vector<FontMapEntry> map;
  map.reserve(full.entry_ct);
  // The second call writes its own count back, so the loop is bounded by the room allocated as
  // well.
  for (std::size_t i = 0; i < full.entry_ct && i < pairs.size(); ++i) {
    map.push_back(FontMapEntry{pairs[i].unicode, pairs[i].fontpos});
  }
  return FontPositionsFrom(map);
}

}  // namespace zifra::platform::host
