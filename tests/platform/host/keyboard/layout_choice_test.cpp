#include "platform/host/keyboard/layout_choice.h"

#include <gtest/gtest.h>

namespace zifra::platform::host {
namespace {

TEST(KeyboardConfigTest, FirstLayoutOfTheLastXkbLayoutAssignment) {
  struct Case {
    const char* config;
    const char* layout;
  };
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
  for (const char* other : {"us", "gb", "fr", "dvorak", "deu"}) {
    EXPECT_EQ(LayoutOfXkb(other), Layout::kUs) << other;
  }
}

TEST(KeyboardConfigTest, ZifraKeybWinsOverTheFileAndNoFileMeansGerman) {
  EXPECT_EQ(ChooseLayout("", "XKBLAYOUT=\"us\"\n"), Layout::kUs);
  EXPECT_EQ(ChooseLayout("", "XKBLAYOUT=\"at\"\n"), Layout::kGerman);
  EXPECT_EQ(ChooseLayout("gr", "XKBLAYOUT=\"us\"\n"), Layout::kGerman);
  EXPECT_EQ(ChooseLayout("us", "XKBLAYOUT=\"de\"\n"), Layout::kUs);
  EXPECT_EQ(ChooseLayout("", std::nullopt), Layout::kGerman);
  EXPECT_EQ(ChooseLayout("", "XKBMODEL=\"pc105\"\n"), Layout::kGerman);
}

}  // namespace
}  // namespace zifra::platform::host
