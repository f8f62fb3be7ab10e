/*
 * Strips control bytes from text, encodes it as Base64 and wraps it in an OSC 52 sequence.
 */
#include "platform/host/terminal/clipboard.h"

#include <algorithm>
#include <cstdint>

namespace zifra::platform::host {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Line ends stay: the screen's lines are copied as lines.
bool Control(unsigned char byte) {
  // The byte must be unsigned: as negative chars, UTF-8 bytes from 0x80 up would fall below 0x20
  // and be dropped.
  return (byte < 0x20 && byte != '\n') || byte == 0x7F;
}

}  // namespace

std::string Base64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of count bytes fills count + 1 characters and the rest is padding: the single byte
      // M gives TQ==.
      out += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string ClipboardSequence(std::string_view utf8) {
  std::string clean;
  for (char ch : utf8) {
    if (!Control(static_cast<unsigned char>(ch))) clean += ch;
  }
  return "\x1b]52;c;" + Base64(clean) + "\x1b\\";
}

}  // namespace zifra::platform::host
