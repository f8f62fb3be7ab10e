// The language chosen from the locale's variables, through the real terminal path: the menu bar
// in German or English, and the refusal on standard error without a terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// Every variable that could choose a language, unset unless the case sets it.
Variables LocaleOf(const Variables& set) {
  Variables variables = {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}};
  for (const auto& [name, value] : set) {
    for (auto& variable : variables) {
      if (variable.first == name) variable.second = value;
    }
  }
  return variables;
}

struct LanguageCase {
  Variables locale;
  bool english;
};

// Test names from the variables, so that each case keeps its name from build to build.
std::string CaseName(const ::testing::TestParamInfo<LanguageCase>& info) {
  std::string name;
  for (const auto& [variable, value] : info.param.locale) name += variable + "_" + value + "_";
  name += info.param.english ? "English" : "German";
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

class LanguageEndToEnd : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageEndToEnd, TheMenuBarSpeaksTheLocalesLanguage) {
  PtySession::Options options = Size(80, 25);
  for (const auto& variable : LocaleOf(GetParam().locale)) options.environment.push_back(variable);
  PtySession session(ZIFRA_BINARY, options);
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  std::string bar = session.TextAt(1, 1, 80);
  const char* kGerman[] = {"Dezimal", "Stellenwertsysteme", "Tastatur", "Farben", "Drucken"};
  const char* kEnglish[] = {"Decimal", "Number Systems", "Keyboard", "Colours", "Print"};
  for (const char* title : GetParam().english ? kEnglish : kGerman) {
    EXPECT_NE(bar.find(title), std::string::npos) << title << " in\n" << session.ScreenDump();
  }
  EXPECT_EQ(session.TextAt(2, 6, 22),
            GetParam().english ? " Quit...        Alt-X " : " Ende...        Alt-X ");
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageEndToEnd,
    ::testing::Values(LanguageCase{{}, false}, LanguageCase{{{"LANG", "C.UTF-8"}}, false},
                      LanguageCase{{{"LANG", "de_DE.UTF-8"}}, false},
                      LanguageCase{{{"LANG", "en_US.UTF-8"}}, true},
                      LanguageCase{{{"LANG", "fr_FR.UTF-8"}}, true},
                      LanguageCase{{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "de"}}, false},
                      LanguageCase{{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, false},
                      LanguageCase{{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE"}}, true}),
    CaseName);

// The notice of a terminal too small comes from the terminal itself, not from a screen.
TEST(LanguageEndToEndSmall, ATerminalTooSmallIsToldInEnglish) {
  PtySession::Options options = Size(70, 20);
  for (const auto& variable : LocaleOf({{"LANG", "en_GB.UTF-8"}})) {
    options.environment.push_back(variable);
  }
  PtySession session(ZIFRA_BINARY, options);
  EXPECT_TRUE(
      session.WaitForText(1, 1, "The terminal is too small: 80x25 needed, now 70x20.", kStartMs))
      << session.ScreenDump();
}

// Without a terminal there is no screen: the refusal goes to standard error in the language.
TEST(LanguageWithoutTerminal, TheRefusalSpeaksTheLocalesLanguage) {
  const std::pair<const char*, const char*> kCases[] = {
      {"LANG=en_US.UTF-8", "ZIFRA: input and output must be a terminal.\n"},
      {"LANG=de_DE.UTF-8", "ZIFRA: Ein- und Ausgabe müssen ein Terminal sein.\n"},
      {"LANG=C", "ZIFRA: Ein- und Ausgabe müssen ein Terminal sein.\n"},
  };
  for (const auto& [locale, message] : kCases) {
    std::string command = std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES ") + locale + " " +
                          ZIFRA_BINARY + " </dev/null 2>&1 >/dev/null";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    std::array<char, 256> block{};
    while (std::fgets(block.data(), block.size(), program) != nullptr) output += block.data();
    int status = pclose(program);
    EXPECT_EQ(output, message) << locale;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << locale;
  }
}

}  // namespace
}  // namespace zifra::test
