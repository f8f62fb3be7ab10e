// Reads back what a program put on the clipboard through the terminal (OSC 52, selection c).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zifra::test {

inline std::optional<std::string> DecodeBase64(std::string_view text) {
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned group = 0;
  int bits = 0;
  for (char ch : text) {
    if (ch == '=') break;
    std::size_t value = kAlphabet.find(ch);
    if (value == std::string_view::npos) return std::nullopt;
    group = group << 6 | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return out;
}

// The text of the last clipboard sequence in output; empty when there is none.
inline std::optional<std::string> LastCopied(std::string_view output) {
  constexpr std::string_view kStart = "\x1b]52;c;";
  std::size_t start = output.rfind(kStart);
  if (start == std::string_view::npos) return std::nullopt;
  start += kStart.size();
  std::size_t end = output.find("\x1b\\", start);
  if (end == std::string_view::npos) return std::nullopt;
  return DecodeBase64(output.substr(start, end - start));
}

}  // namespace zifra::test
