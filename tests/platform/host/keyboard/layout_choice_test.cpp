/*
 * Checks how the keyboard layout is picked. The text of a keyboard configuration is reduced to one
 * XKB layout name, the name to one of two layouts, and the result is weighed against an override,
 * a default and the language. The tests run over lists of inputs and add the input to the failure
 * message, so that a failing row can be told from the rest.
 */
#include "platform/host/keyboard/layout_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zifra::platform::host {
namespace {

TEST(KeyboardConfigTest, FirstLayoutOfTheLastXkbLayoutAssignment) {
  struct Case {
    const char* config;
    const char* layout;
  };
  // Of a list the first entry counts, of two assignments the last. A commented-out line or a
  // longer name such as XKBLAYOUTS gives the empty string, the same answer as an empty file.
  const Case cases[] = {
      {"XKBMODEL=\"pc105\"\nXKBLAYOUT=\"de\"\nXKBVARIANT=\"\"\n", "de"},
      {"XKBLAYOUT=us\n", "us"},
      {"XKBLAYOUT='ch'  # Swiss\n", "ch"},
      {"XKBLAYOUT=gb # UK\n", "gb"},
      {"  export XKBLAYOUT=\"at\"\r\n", "at"},
      {"XKBLAYOUT=\"de,us\"\nXKBOPTIONS=\"grp:alt_shift_toggle\"\n", "de"},
      {"XKBLAYOUT=\"us\"\nXKBLAYOUT=\"de\"\n", "de"},
      {"# XKBLAYOUT=\"us\"\nXKBMODEL=\"pc105\"\n", ""},
      {"MYXKBLAYOUT=us\nXKBLAYOUTS=us\n", ""},
      {"XKBLAYOUT=\"\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(XkbLayoutOf(c.config), c.layout) << c.config;
}

TEST(KeyboardConfigTest, GermanSpeakingLayoutsAreGermanTheRestUs) {
  for (const char* german : {"de", "at", "ch", "DE"}) {
    EXPECT_EQ(LayoutOfXkb(german), Layout::kGerman) << german;
  }
  // deu begins with de and is still US, so the whole name is compared, not a prefix.
  for (const char* other : {"us", "gb", "fr", "dvorak", "deu"}) {
    EXPECT_EQ(LayoutOfXkb(other), Layout::kUs) << other;
  }
}

TEST(KeyboardConfigTest, ZifraKeybThenTheFileThenXkbDefaultLayoutThenTheLanguage) {
  constexpr Language kDe = Language::kGerman;
  constexpr Language kEn = Language::kEnglish;
  constexpr Layout kGr = Layout::kGerman;
  constexpr Layout kUs = Layout::kUs;
  struct Case {
    const char* keyb;
    std::optional<std::string> config;
    const char* xkb_default;
    Language language;
    Layout layout;
  };
  // In the third row the file says us and the default de, and US is expected: the file wins over
  // the default. In the fourth, gr overrules us in both.
  const Case cases[] = {
      {"", "XKBLAYOUT=\"us\"\n", "", kDe, kUs},
      {"", "XKBLAYOUT=\"at\"\n", "", kEn, kGr},
      {"", "XKBLAYOUT=\"us\"\n", "de", kDe, kUs},
      {"gr", "XKBLAYOUT=\"us\"\n", "us", kEn, kGr},
      {"us", "XKBLAYOUT=\"de\"\n", "de", kDe, kUs},
      // Without the file, or with one that names no layout.
      {"", std::nullopt, "", kDe, kGr},
      {"", std::nullopt, "", kEn, kUs},
      {"", "XKBMODEL=\"pc105\"\n", "", kEn, kUs},
      {"", "XKBMODEL=\"pc105\"\n", "", kDe, kGr},
      {"", std::nullopt, "de", kEn, kGr},
      {"", std::nullopt, "ch,us", kEn, kGr},
      {"", std::nullopt, "us", kDe, kUs},
      {"", std::nullopt, "gb", kDe, kUs},
      {"", "XKBMODEL=\"pc105\"\n", "de", kEn, kGr},
      {"us", std::nullopt, "de", kDe, kUs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLayout(c.keyb, c.config, c.xkb_default, c.language), c.layout)
        << "ZIFRA_KEYB=" << c.keyb << " file=" << c.config.value_or("(none)")
        << " XKB_DEFAULT_LAYOUT=" << c.xkb_default << " English=" << (c.language == kEn);
  }
}

}  // namespace
}  // namespace zifra::platform::host
