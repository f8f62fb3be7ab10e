#include "support/languages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/console.h"
#include "platform/messages.h"

namespace zifra::test {
namespace {

// Shades, box drawing and blocks: what windows, frames, scroll bars and shadows are drawn with.
bool IsFrameGlyph(std::uint8_t code) {
  return code >= 176 && code <= 223;
}

}  // namespace

std::string CatalogueOf(const CatalogueEntries& entries, bool big_endian) {
  std::string bytes;
  auto word = [&](std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
      int shift = big_endian ? 8 * (3 - k) : 8 * k;
      bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  };
  auto count = static_cast<std::uint32_t>(entries.size());
  std::uint32_t originals = 28, translations = originals + 8 * count;
  std::uint32_t text = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string texts;
  for (bool translated : {false, true}) {
    for (const auto& [id, str] : entries) {
      const std::string& piece = translated ? str : id;
      word(static_cast<std::uint32_t>(piece.size()));
      word(text + static_cast<std::uint32_t>(texts.size()));
      texts += piece;
      texts.push_back('\0');
    }
  }
  return bytes + texts;
}

void SpeakEnglish() {
  std::ifstream file(ZIFRA_CATALOGUE, std::ios::binary);
  std::string catalogue((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(platform::SpeakEnglish(catalogue)) << "no catalogue at " << ZIFRA_CATALOGUE;
}

platform::ScreenBuffer ScreenNow() {
  return platform::console::Buffer();
}

std::string FrameDifferences(const platform::ScreenBuffer& german,
                             const platform::ScreenBuffer& english) {
  std::ostringstream differences;
  for (std::size_t cell = 0; cell < german.size() / 2; ++cell) {
    std::uint8_t de_code = german[2 * cell], en_code = english[2 * cell];
    std::uint8_t de_attr = german[2 * cell + 1], en_attr = english[2 * cell + 1];
    bool frame_moved = (IsFrameGlyph(de_code) || IsFrameGlyph(en_code)) &&
                       (de_code != en_code || de_attr != en_attr);
    if (frame_moved || (de_attr >> 4) != (en_attr >> 4)) {
      differences << "column " << cell % 80 + 1 << ", row " << cell / 80 + 1 << ": German "
                  << int{de_code} << "/" << std::hex << int{de_attr} << std::dec << ", English "
                  << int{en_code} << "/" << std::hex << int{en_attr} << std::dec << "\n";
    }
  }
  return differences.str();
}

}  // namespace zifra::test
