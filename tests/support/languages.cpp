/*
 * Loads message catalogues into the platform, builds small ones in memory, and compares two
 * captured screens. A screen is 80 by 25 cells, each a CP437 code byte followed by its attribute
 * byte. The comparers return a line of text for each fault and an empty string when there is none,
 * so a test expects "" and a failure lists the faults. PseudoDifferences starts with the result of
 * FrameDifferences and adds its checks of the texts.
 */
#include "support/languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"

namespace zifra::test {
namespace {

// Shades, box drawing and blocks: what windows, frames, scroll bars and shadows are drawn with.
bool IsFrameGlyph(std::uint8_t code) {
  return code >= 176 && code <= 223;
}

}  // namespace

// The header is seven words of 4 bytes, so the originals' table starts at 28; each table holds a
// length and an offset per entry, 8 bytes. With the one entry {"ab", "x"} the tables stand at 28
// and 36 and the texts at 44: "ab" has length 2 at 44, "x" length 1 at 47.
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
      // The length leaves out the zero byte stored behind each text, and the offset has to be
      // taken before the text is appended.
      word(static_cast<std::uint32_t>(piece.size()));
      word(text + static_cast<std::uint32_t>(texts.size()));
      texts += piece;
      texts.push_back('\0');
    }
  }
  return bytes + texts;
}

namespace {

void SpeakFrom(platform::Language language, const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string catalogue((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // ASSERT_TRUE leaves only this function, so a test that called SpeakEnglish runs on after the
  // failure.
  ASSERT_TRUE(platform::Speak(language, catalogue)) << "no catalogue at " << path;
}

// The letters the pseudo-language's texts are made of, and the one each of them ends in.
bool IsPseudoLetter(std::uint8_t code) {
  return code == 0x8E || code == 0x82 || code == 0x83 || code == 0x94 || code == 0xA4 ||
         code == 0x9A || code == 0x87 || code == 0x8A;
}
constexpr std::uint8_t kPseudoEnd = 0x98;

bool IsAsciiLetter(std::uint8_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

std::string RowText(const platform::ScreenBuffer& screen, std::size_t row) {
  std::string text;
  for (std::size_t column = 0; column < 80; ++column)
    text += static_cast<char>(screen[2 * (80 * row + column)]);
  return text;
}

// Words of four letters or more of the program's German texts, as the template holds them.
const std::set<std::string>& GermanWords() {
  // Read once, at the first call. Umlauts are no ASCII letters and split a word, here as on the
  // screen: of "Datenträger" the piece "Datentr" is kept and "ger" is too short.
  static const std::set<std::string> words = [] {
    std::set<std::string> found;
    std::ifstream file(ZIFRA_TEMPLATE);
    for (std::string line; std::getline(file, line);) {
      if (!line.starts_with("msgid ")) continue;
      std::string text = Utf8ToCp437(line.substr(6));
      std::string word;
      for (char c : text + " ") {
        if (IsAsciiLetter(static_cast<std::uint8_t>(c))) {
          word += c;
          continue;
        }
        if (word.size() >= 4) found.insert(word);
        word.clear();
      }
    }
    return found;
  }();
  return words;
}

}  // namespace

void SpeakEnglish() {
  SpeakFrom(platform::Language::kEnglish, ZIFRA_CATALOGUE);
}

void SpeakPseudo() {
  SpeakFrom(platform::Language::kPseudo, ZIFRA_PSEUDO_CATALOGUE);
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
    // Texts may differ in letters and foreground colour, so a cell without a frame glyph on either
    // screen is held only to its background, the high four bits: attributes 17 and 1F hex agree on
    // a letter but not on a frame glyph.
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

std::string PseudoDifferences(const platform::ScreenBuffer& german,
                              const platform::ScreenBuffer& pseudo) {
  std::ostringstream faults;
  faults << FrameDifferences(german, pseudo);
  for (std::size_t row = 0; row < 25; ++row) {
    std::string de = RowText(german, row), xx = RowText(pseudo, row);
    for (std::size_t start = 0; start < 80;) {
      std::size_t end = start;
      auto code = [&](std::size_t at) { return static_cast<std::uint8_t>(xx[at]); };
      if (IsPseudoLetter(code(start))) {
        while (end < 80 && IsPseudoLetter(code(end))) ++end;
        // Where the German text runs to the same edge, the layout cuts it, not the language.
        bool german_too = de[end - 1] != ' ' && (end == 80 || de[end] == xx[end]);
        // A single accented letter is no evidence of a text. A longer run is whole when the end
        // letter follows it; one that reaches column 80 has no room for that letter and counts as
        // cut, unless the German text fills the same edge.
        if (end - start >= 2 && (end == 80 || code(end) != kPseudoEnd) && !german_too) {
          faults << "row " << row + 1 << ", columns " << start + 1 << "-" << end
                 << ": a text cut short\n";
        }
      } else if (IsAsciiLetter(code(start))) {
        while (end < 80 && IsAsciiLetter(code(end))) ++end;
        std::string word = xx.substr(start, end - start);
        // "Version" belongs to the banner, which stays the same in every language.
        if (GermanWords().contains(word) && word != "Version" &&
            de.substr(start, word.size()) == word) {
          faults << "row " << row + 1 << ", column " << start + 1 << ": German left, \"" << word
                 << "\"\n";
        }
      }
      // A cell that starts no run leaves end at start; the step of one keeps the loop moving.
      start = std::max(end, start + 1);
    }
  }
  return faults.str();
}

}  // namespace zifra::test
