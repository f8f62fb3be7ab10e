#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace zifra::platform {
namespace {

// A catalogue as msgfmt writes it: header, then the tables of originals and translations, then
// the texts. Big-endian when asked, as a catalogue made on such a machine is.
std::string CatalogueOf(const std::vector<std::pair<std::string, std::string>>& entries,
                        bool big_endian = false) {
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

class MessagesTest : public ::testing::Test {
 protected:
  void TearDown() override { SpeakGerman(); }
};

TEST_F(MessagesTest, GermanNeedsNoCatalogue) {
  EXPECT_EQ(SpokenLanguage(), Language::kGerman);
  EXPECT_EQ(Tr("Größe"_cp), "Größe"_cp);
  EXPECT_EQ(TrIn("Taste", "Ende"), "Ende");
}

TEST_F(MessagesTest, EnglishComesFromTheCatalogueInCodePage437) {
  for (bool big_endian : {false, true}) {
    ASSERT_TRUE(SpeakEnglish(CatalogueOf({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                          {"Größe", "Größe: ½ π"},
                                          {"Taste\x04"
                                           "Ende",
                                           "End"},
                                          {"Ende", "Quit"}},
                                         big_endian)));
    EXPECT_EQ(SpokenLanguage(), Language::kEnglish);
    EXPECT_EQ(Tr("Größe"_cp), "Größe: ½ π"_cp);
    EXPECT_EQ(Tr("Ende"), "Quit");
    EXPECT_EQ(TrIn("Taste", "Ende"), "End");
    // A text the catalogue lacks stays German, as gettext gives the message id.
    EXPECT_EQ(Tr("Farben"), "Farben");
    EXPECT_EQ(Tr(""), "");
  }
}

TEST_F(MessagesTest, BrokenCataloguesLeaveTheProgramGerman) {
  std::string good = CatalogueOf({{"Ende", "Quit"}});
  const std::string kBroken[] = {
      "",
      "not a catalogue at all, but long enough",
      good.substr(0, 20),               // the header cut short
      good.substr(0, 40),               // inside the tables
      good.substr(0, good.size() - 3),  // a text runs past the end
  };
  for (const std::string& bytes : kBroken) {
    ASSERT_TRUE(SpeakEnglish(good));
    EXPECT_FALSE(SpeakEnglish(bytes)) << bytes.size() << " bytes";
    EXPECT_EQ(SpokenLanguage(), Language::kGerman);
    EXPECT_EQ(Tr("Ende"), "Ende");
  }
}

}  // namespace
}  // namespace zifra::platform
