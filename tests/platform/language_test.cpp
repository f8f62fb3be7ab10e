#include "platform/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zifra::platform {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// One row of the table below; variables left out of the map count as unset.
struct LocaleCase {
  Variables variables;
  Language expected;
};

class LanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageTest, VariablesChooseTheLanguage) {
  const Variables& variables = GetParam().variables;
  auto environment = [&](std::string_view name) {
    // Looks up by string_view without making a string, thanks to the map's transparent comparator.
    auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  };
  EXPECT_EQ(LanguageFrom(environment), GetParam().expected);
}

constexpr Language kDe = Language::kGerman;
constexpr Language kEn = Language::kEnglish;
constexpr Language kXx = Language::kPseudo;

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageTest,
    testing::Values(
        LocaleCase{{}, kDe}, LocaleCase{{{"LANG", "C"}}, kDe}, LocaleCase{{{"LANG", "POSIX"}}, kDe},
        LocaleCase{{{"LANG", "C.UTF-8"}}, kDe}, LocaleCase{{{"LANG", "de"}}, kDe},
        LocaleCase{{{"LANG", "de_DE.UTF-8"}}, kDe}, LocaleCase{{{"LANG", "de_AT"}}, kDe},
        LocaleCase{{{"LANG", "de_CH.UTF-8"}}, kDe}, LocaleCase{{{"LANG", "de_DE@euro"}}, kDe},
        LocaleCase{{{"LANG", "en_US.UTF-8"}}, kEn}, LocaleCase{{{"LANG", "en_GB.UTF-8"}}, kEn},
        LocaleCase{{{"LANG", "fr_FR.UTF-8"}}, kEn}, LocaleCase{{{"LANG", "ja_JP.UTF-8"}}, kEn},
        LocaleCase{{{"LANG", "dee"}}, kEn},
        // The first variable that is set decides, even when a later one says otherwise.
        LocaleCase{{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, kEn},
        LocaleCase{{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, kDe},
        LocaleCase{{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_US.UTF-8"}}, kDe},
        LocaleCase{{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, kDe},
        // LANGUAGE comes before the locale, but only where the locale is not C or POSIX.
        LocaleCase{{{"LANGUAGE", "de"}, {"LANG", "en_GB.UTF-8"}}, kDe},
        LocaleCase{{{"LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, kEn},
        LocaleCase{{{"LANGUAGE", "fr:de"}, {"LANG", "fr_FR.UTF-8"}}, kEn},
        LocaleCase{{{"LANGUAGE", "de_AT:en"}, {"LANG", "en_US.UTF-8"}}, kDe},
        LocaleCase{{{"LANGUAGE", "en"}}, kDe}, LocaleCase{{{"LANGUAGE", "en"}, {"LANG", "C"}}, kDe},
        LocaleCase{{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, kEn},
        LocaleCase{{{"LANGUAGE", ":de"}, {"LANG", "en_US.UTF-8"}}, kDe},
        // Every language of the table is found by its code, the tests' pseudo-language too.
        LocaleCase{{{"LANGUAGE", "xx"}, {"LANG", "de_DE.UTF-8"}}, kXx},
        LocaleCase{{{"LANG", "xx_XX.UTF-8"}}, kXx}));

// Each row answers for its own language, and the German one needs no catalogue.
TEST(LanguageTableTest, EveryLanguageHasItsRow) {
  for (const LanguageRow& row : Languages()) {
    EXPECT_EQ(RowOf(row.language).code, row.code);
    EXPECT_FALSE(row.manual.empty()) << row.code;
    EXPECT_FALSE(row.help.empty()) << row.code;
  }
  EXPECT_EQ(RowOf(kMessageIdLanguage).catalogue, CatalogueKind::kNone);
  EXPECT_EQ(RowOf(kMessageIdLanguage).manual, "HANDBUCH.TXT");
  EXPECT_EQ(RowOf(kEn).manual, "MANUAL.TXT");
}

}  // namespace
}  // namespace zifra::platform
