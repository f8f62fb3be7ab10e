/*
 * Converts text between CP437 and UTF-8 at run time. Towards UTF-8 each byte becomes its glyph,
 * control codes included; the way back decodes one sequence at a time and looks its character up
 * in the same table.
 */
#include "platform/cp437.h"

namespace zifra {

void AppendUtf8(std::string& out, char32_t c) {
  auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) AppendUtf8(out, GlyphOf(static_cast<std::uint8_t>(ch)));
  return out;
}

namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int len = SequenceLength(lead);
    if (len == 0 || i + static_cast<std::size_t>(len) > utf8.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for C3 B6, C3h & 1Fh = 3, then (3 << 6) | 36h = F6h,
    // which is ö, code 94h.
    char32_t c = len == 1 ? lead : lead & (0x7F >> len);
    bool valid = true;
    for (int k = 1; k < len; ++k) {
      auto cont = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    // A broken sequence costs only its lead byte, so E2 41 42 still yields "AB".
    i += valid ? static_cast<std::size_t>(len) : 1;
    if (!valid) continue;
    // ASCII bypasses the table, which holds glyphs for the control codes: a line feed looked up
    // there would give -1 and be lost.
    int code = c < 0x80 ? static_cast<int>(c) : Cp437FromUnicode(c);
    if (code >= 0) out.push_back(static_cast<char>(code));
  }
  return out;
}

}  // namespace zifra
