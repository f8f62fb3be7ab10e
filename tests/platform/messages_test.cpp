/*
 * Checks which text Tr and TrIn give back once Speak has loaded a gettext catalogue, and that they
 * give the German message id when the catalogue or a single text in it is unusable. The catalogues
 * are built in memory by CatalogueOf, and the answers are compared as code page 437 bytes. The
 * chosen language outlasts a test, so the fixture sets German again after each one.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "support/languages.h"

namespace zifra::platform {
namespace {

using test::CatalogueOf;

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
    // The key of a text in context is the context, \x04 and the id. The literal is split after
    // \x04, because the E of Ende is a hexadecimal digit and would become part of the escape.
    ASSERT_TRUE(
        Speak(Language::kEnglish, CatalogueOf({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                               {"Größe", "½ π ß"},
                                               {"Taste\x04"
                                                "Ende",
                                                "End"},
                                               {"Ende", "Quit"}},
                                              big_endian)));
    EXPECT_EQ(SpokenLanguage(), Language::kEnglish);
    EXPECT_EQ(Tr("Größe"_cp), "½ π ß"_cp);
    EXPECT_EQ(Tr("Ende"), "Quit");
    EXPECT_EQ(TrIn("Taste", "Ende"), "End");
    // A text the catalogue lacks stays German, as gettext gives the message id.
    EXPECT_EQ(Tr("Farben"), "Farben");
    // The catalogue's header sits under the empty id, so a plain lookup of an empty text would
    // bring back the Content-Type line.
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
    // Loading the good catalogue first makes English the state to fall from; otherwise a failed
    // Speak that changed nothing would pass too.
    ASSERT_TRUE(Speak(Language::kEnglish, good));
    EXPECT_FALSE(Speak(Language::kEnglish, bytes)) << bytes.size() << " bytes";
    EXPECT_EQ(SpokenLanguage(), Language::kGerman);
    EXPECT_EQ(Tr("Ende"), "Ende");
  }
}

// Each bad text is dropped alone: the good texts of the same catalogue are used.
TEST_F(MessagesTest, ATextThatWouldBreakItsScreenFallsBackToGerman) {
  struct Case {
    const char* name;
    std::string id, text;
  };
  const Case kBad[] = {
      {"CR LF", "Wollen Sie ZIFRA wirklich BEENDEN ?", "Quit?\r\nReally?"},
      {"BEL", "Erneuter Versuch ?", "Try again?\a"},
      {"ESC", "Tastatur", "\x1b[2J"},
      {"DEL", "Drucken", "Print\x7f"},
      {"question one cell longer", "Wollen Sie ZIFRA wirklich BEENDEN ?",
       "Do you really, really want to leave?"},
      {"menu entry one cell longer", "Taschenrechner...    F2", "Pocket calculator...  F2"},
      {"beyond the room granted", "Farben", "Colours!"},
      {"in context, beyond the German", "button\x04Nein", "Nope, no"},
  };
  for (const Case& c : kBad) {
    ASSERT_TRUE(Speak(Language::kEnglish, CatalogueOf({{c.id, c.text}, {"Ende", "Quit"}})))
        << c.name;
    // Without a context find gives npos, and npos + 1 wraps to 0, so the whole id is kept; with
    // one, button\x04Nein leaves Nein.
    std::string german = Utf8ToCp437(c.id.substr(c.id.find('\x04') + 1));
    std::size_t end = c.id.find('\x04');
    std::string shown =
        end == std::string::npos ? Tr(Utf8ToCp437(c.id)) : TrIn(c.id.substr(0, end), german);
    EXPECT_EQ(shown, german) << c.name;
    EXPECT_EQ(Tr("Ende"), "Quit") << c.name;
  }
}

TEST_F(MessagesTest, ATextUpToItsBudgetIsUsed) {
  ASSERT_TRUE(Speak(Language::kEnglish, CatalogueOf({{"Farben", "Colours"},
                                                     {"Erneuter Versuch ?", "Once more, then?"},
                                                     {"button\x04Ja", "Affirmative"},
                                                     {"Ende", "ë½"}})));
  EXPECT_EQ(Tr("Farben"), "Colours");  // a cell beyond the German, in the room granted
  EXPECT_EQ(Tr("Erneuter Versuch ?"), "Once more, then?");
  EXPECT_EQ(TrIn("button", "Ja"), "Ja");  // 11 cells, the room is 10
  // Each character takes two bytes in UTF-8 but one in code page 437.
  EXPECT_EQ(Tr("Ende"), "\x89\xAB");
}

}  // namespace
}  // namespace zifra::platform
