/*
 * Checks how environment variables and a keyboard configuration file become host settings. Cases
 * pass a map of variables through SettingsOf, which wraps it as a lookup function for
 * ReadSettings, so a result follows from the values the case names. The parsers for a single value
 * are also called directly, where spelling and range matter more than which source wins.
 */
#include "platform/host/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string_view>
#include <utility>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// Without a keyboard configuration unless a test names one, so the machine's own cannot leak in.
HostSettings SettingsOf(const Variables& variables,
                        const std::string& keyboard_config = "/nonexistent/keyboard") {
  // An absent variable reads as an empty string, so the code under test sees no difference between
  // unset and empty.
  auto environment = [&](std::string_view name) {
    auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  };
  return ReadSettings(
      environment, [](const std::string&) { return false; }, keyboard_config);
}

TEST(HostSettingsTest, EnvironmentChoosesDepthLayoutTimeoutAndPrinter) {
  HostSettings settings = SettingsOf({{"TERM", "xterm-256color"},
                                      {"COLORTERM", "truecolor"},
                                      {"ZIFRA_KEYB", "us"},
                                      {"ESCDELAY", "100"},
                                      {"ZIFRA_LPT1", "/tmp/out.prn"}});
  EXPECT_EQ(settings.depth, ColorDepth::kTrueColor);
  EXPECT_EQ(settings.layout, Layout::kUs);
  EXPECT_EQ(settings.escape_timeout_ms, 100);
  EXPECT_EQ(settings.printer, "/tmp/out.prn");
}

TEST(HostSettingsTest, TermOfTheLinuxConsoleSelectsItsKeys) {
  EXPECT_TRUE(SettingsOf({{"TERM", "linux"}}).linux_console_keys);
  EXPECT_TRUE(SettingsOf({{"TERM", "linux-16color"}}).linux_console_keys);
  EXPECT_FALSE(SettingsOf({{"TERM", "xterm"}}).linux_console_keys);
  // A bare prefix is not enough: "linux" counts alone or with a suffix after a hyphen, but not as
  // the start of another word.
  EXPECT_FALSE(SettingsOf({{"TERM", "linuxish"}}).linux_console_keys);
}

TEST(HostSettingsTest, ZifraMouseOffZeroOrNoLeavesTheMouseToTheTerminal) {
  for (const char* off : {"off", "OFF", "0", "no", "No"}) EXPECT_FALSE(MouseFrom(off)) << off;
  // The whole word is compared, so "offline" leaves the mouse on although it begins with "off".
  for (const char* on : {"", "on", "1", "yes", "offline"}) EXPECT_TRUE(MouseFrom(on)) << on;
}

TEST(HostSettingsTest, DefaultsAreGermanWith25MsAndTheCupsDefaultPrinter) {
  HostSettings settings = SettingsOf({{"TERM", "xterm"}});
  EXPECT_EQ(settings.depth, ColorDepth::kAnsi16);
  EXPECT_EQ(settings.layout, Layout::kGerman);
  EXPECT_EQ(settings.escape_timeout_ms, 25);
  EXPECT_EQ(settings.printer, "cups");
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}, {"NO_COLOR", "1"}}).depth, ColorDepth::kMonochrome);
  // An empty NO_COLOR counts as not set, so the depth stays at 16 colours.
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}, {"NO_COLOR", ""}}).depth, ColorDepth::kAnsi16);
}

TEST(HostSettingsTest, EscDelayOutOfRangeIsTheDefaultWhateverItsLength) {
  // The limit is on the value, not on the digits: "010000" is 10000 and passes, 10001 falls back
  // to 25. The 20-digit number must not overflow into the range, and a sign or a leading space
  // spoils the number.
  const std::pair<std::string_view, int> kCases[] = {
      {"0", 0},      {"250", 250},   {"10000", 10'000}, {"010000", 10'000},
      {"10001", 25}, {"999999", 25}, {"9999999", 25},   {"12345678901234567890", 25},
      {"-5", 25},    {"+5", 25},     {" 25", 25},       {"fast", 25},
      {"", 25},
  };
  for (auto [escdelay, milliseconds] : kCases) {
    EXPECT_EQ(EscapeTimeoutFrom(escdelay), milliseconds) << "ESCDELAY=" << escdelay;
  }
}

TEST(HostSettingsTest, LayoutFromTheKeyboardConfigurationUnlessZifraKeybIsSet) {
  test::TempDirectory directory;
  std::string config = (directory / "keyboard").string();
  // The temporary stream closes at the end of the statement, so the file is complete before
  // ReadSettings opens it.
  std::ofstream(config) << "XKBMODEL=\"pc105\"\nXKBLAYOUT=\"us\"\n";
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}}, config).layout, Layout::kUs);
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}, {"ZIFRA_KEYB", "gr"}}, config).layout, Layout::kGerman);
  // Opening the file again truncates it. "ch" is neither layout, so the German default applies.
  std::ofstream(config) << "XKBLAYOUT=\"ch\"\n";
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}}, config).layout, Layout::kGerman);
}

TEST(HostSettingsTest, WithoutTheFileXkbDefaultLayoutThenTheScreensLanguage) {
  EXPECT_EQ(SettingsOf({{"LANG", "en_GB.UTF-8"}}).layout, Layout::kUs);
  EXPECT_EQ(SettingsOf({{"LANG", "de_DE.UTF-8"}}).layout, Layout::kGerman);
  EXPECT_EQ(SettingsOf({}).layout, Layout::kGerman);
  // Both directions are tried, so neither result can come from LANG or from the default alone.
  EXPECT_EQ(SettingsOf({{"LANG", "en_GB.UTF-8"}, {"XKB_DEFAULT_LAYOUT", "de"}}).layout,
            Layout::kGerman);
  EXPECT_EQ(SettingsOf({{"LANG", "de_DE.UTF-8"}, {"XKB_DEFAULT_LAYOUT", "us"}}).layout,
            Layout::kUs);
}

TEST(HostSettingsTest, KeybValues) {
  EXPECT_EQ(LayoutFrom("US"), Layout::kUs);
  EXPECT_EQ(LayoutFrom("gr"), Layout::kGerman);
  EXPECT_EQ(LayoutFrom(""), Layout::kGerman);
}

}  // namespace
}  // namespace zifra::platform::host
