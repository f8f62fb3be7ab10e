/*
 * Checks how environment variables become the host settings: colour depth, keyboard layout, Esc
 * timeout and printer. The variables come from a map through a callback, so the real environment
 * is not touched. The parsers for the timeout and the layout are also called directly with odd
 * values.
 */
#include "platform/host/host_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace zifra::platform::host {
namespace {

// A variable missing from the map reads as an empty string. The transparent comparator lets find
// take the string_view, and the second callback answers false to whatever it is asked.
HostSettings SettingsOf(const std::map<std::string, std::string, std::less<>>& variables) {
  auto environment = [&](std::string_view name) {
    auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  };
  return ReadSettings(environment, [](const std::string&) { return false; });
}

// COLORTERM outranks TERM here: the 256-color name alone does not bring the depth down from true
// color.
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

TEST(HostSettingsTest, DefaultsAreGermanWith25MsAndTheCupsDefaultPrinter) {
  HostSettings settings = SettingsOf({{"TERM", "xterm"}});
  EXPECT_EQ(settings.depth, ColorDepth::kAnsi16);
  EXPECT_EQ(settings.layout, Layout::kGerman);
  EXPECT_EQ(settings.escape_timeout_ms, 25);
  EXPECT_EQ(settings.printer, "cups");
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}, {"NO_COLOR", "1"}}).depth, ColorDepth::kMonochrome);
  EXPECT_EQ(SettingsOf({{"TERM", "xterm"}, {"NO_COLOR", ""}}).depth, ColorDepth::kAnsi16);
}

// Zero is a valid timeout and large values stop at 10,000 ms, but a negative number, a word or
// 12345678901, too big for 32 bits, falls back to 25. Layout names ignore case, as US shows.
TEST(HostSettingsTest, EscDelayAndKeybValues) {
  EXPECT_EQ(EscapeTimeoutFrom("0"), 0);
  EXPECT_EQ(EscapeTimeoutFrom("250"), 250);
  EXPECT_EQ(EscapeTimeoutFrom("999999"), 10'000);
  EXPECT_EQ(EscapeTimeoutFrom("-5"), 25);
  EXPECT_EQ(EscapeTimeoutFrom("fast"), 25);
  EXPECT_EQ(EscapeTimeoutFrom("12345678901"), 25);
  EXPECT_EQ(LayoutFrom("US"), Layout::kUs);
  EXPECT_EQ(LayoutFrom("gr"), Layout::kGerman);
  EXPECT_EQ(LayoutFrom(""), Layout::kGerman);
}

}  // namespace
}  // namespace zifra::platform::host
