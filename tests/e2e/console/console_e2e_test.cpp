// The built program on a real Linux virtual console: what the console holds, cell by cell and
// attribute by attribute, is what the virtual platform's screen buffer holds after the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "e2e/console/vt_session.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard_layout.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/terminal_screens.h"

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

// One key: the bytes the console sends for it and the BIOS code the virtual keyboard gives.
struct Key {
  // Written to the console for the running program, while code goes to the virtual platform. Both
  // must mean the same key, or the two screens drift apart.
  std::string bytes;
  std::uint16_t code;
};

// The cast to an unsigned byte keeps characters above 127 from turning negative before the lookup.
// The German layout decides which scan code goes with the character.
Key Char(char ch) {
  return Key{std::string(1, ch),
             platform::BiosCodeForChar(static_cast<std::uint8_t>(ch), platform::Layout::kGerman)};
}

namespace keys = test::keys;
// The Linux console sends F1 to F5 as ESC [ [ and a letter, and the later function keys as a
// number followed by a tilde.
const Key kTypedF4{"\x1b[[D", keys::kF4}, kTypedF5{"\x1b[[E", keys::kF5},
    kTypedF6{"\x1b[17~", keys::kF6};
const Key kTypedF7{"\x1b[18~", keys::kF7}, kTypedF8{"\x1b[19~", keys::kF8},
    kTypedF9{"\x1b[20~", keys::kF9};
const Key kTypedF10{"\x1b[21~", keys::kF10}, kTypedDown{"\x1b[B", keys::kDown};
const Key kTypedRight{"\x1b[C", keys::kRight}, kTypedEnter{"\r", keys::kEnter};
// Alt puts an ESC before the character.
const Key kTypedAltX{"\x1bx", keys::kAltX};
// These are the console's sequences for the keypad in application mode. ESC O Q means F2 on many
// other terminals, but here it is the keypad slash. The codes hold the scan code in the high byte
// and the character in the low byte, so 0x352F ends in 0x2F, the slash.
const Key kTypedPadSlash{"\x1bOQ", 0x352F}, kTypedPadMinus{"\x1bOS", 0x4A2D};
// The console's lock keys are off during the test: keypad 8 is Up.
const Key kTypedPad8{"\x1bOx", keys::kUp};

// One screen to compare: the keys that lead to it from the desktop, and a name that also serves,
// stripped to letters and digits, as the test's name.
struct ScreenCase {
  const char* name;
  std::vector<Key> keys;
  // Texts the screen must hold, so that the keys are known to reach it.
  std::vector<std::string> shows;
};

std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
  return out << c.name;
}

// A blank shows no foreground, a full block no background.
bool LooksAlike(char32_t glyph, std::uint8_t shown, std::uint8_t wanted) {
  // The mask 0xF0 keeps the background and the blink bit, so a blank with 0x70 matches one with
  // 0x7E. For the full block, 0x8F keeps the foreground and the blink bit, so 0x1F matches 0x0F. A
  // difference in blinking counts in both cases.
  if (glyph == U' ' || glyph == U'\u00A0') return (shown & 0xF0) == (wanted & 0xF0);
  if (glyph == U'\u2588') return (shown & 0x8F) == (wanted & 0x8F);
  return shown == wanted;
}

class ConsoleEndToEnd : public TerminalScreenTest,
                        public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // This overload hides the one in the base class, so the call inside must name TerminalScreenTest
  // to reach it.
  platform::ScreenBuffer Expected(const std::vector<Key>& keys) {
    std::vector<std::uint16_t> codes;
    for (const Key& key : keys) codes.push_back(key.code);
    return TerminalScreenTest::Expected(codes);
  }

  // Every difference between the console's cells and the screen buffer, at most a few.
  std::vector<std::string> Differences(const VtSession::Cells& cells,
                                       const platform::ScreenBuffer& screen) const {
    std::vector<std::string> differences;
    // The program's screen is expected in the middle of a larger console. With 100 columns and 30
    // rows it starts 10 cells from the left and 2 from the top. The offsets cannot be negative,
    // because WaitForScreen turns away a smaller console first.
    int left = (cells.columns - platform::kColumns) / 2;
    int top = (cells.rows - platform::kRows) / 2;
    for (int row = 0; row < platform::kRows; ++row) {
      for (int column = 0; column < platform::kColumns; ++column) {
        // Each cell takes two bytes, the character and then its attribute. Column 2 of row 1, both
        // counted from zero, starts at byte (80 + 2) * 2 = 164.
        auto at = static_cast<std::size_t>((row * platform::kColumns + column) * 2);
        std::uint8_t position = cells.CharAt(left + column, top + row);
        std::uint8_t attribute = cells.AttrAt(left + column, top + row);
        char32_t glyph = GlyphOf(screen[at]);
        // The console holds positions in its font, not character codes, and one position may stand
        // for several characters. The cell matches when the expected glyph is among them.
        bool same_glyph = session_.GlyphsAt(position).contains(glyph);
        // The time moves on between the two screens, so equal digits cannot be demanded in the
        // clock. The attribute is still compared below.
        if (InClock(column, row)) {
          same_glyph = ClockGlyphAgrees(glyph, U' ', column) ||
                       std::ranges::any_of(session_.GlyphsAt(position), [&](char32_t shown) {
                         return ClockGlyphAgrees(glyph, shown, column);
                       });
        }
        if (same_glyph && LooksAlike(glyph, attribute, screen[at + 1])) continue;
        char text[120];
        std::snprintf(text, sizeof text,
                      "column %d row %d: console font position %u attribute %02X, buffer code %u "
                      "attribute %02X",
                      column + 1, row + 1, position, attribute, screen[at], screen[at + 1]);
        // The message counts columns and rows from 1, although the loops start at 0.
        differences.emplace_back(text);
        // A wholly wrong screen would give 2000 entries; twelve are enough to see what went wrong.
        if (differences.size() >= 12) return differences;
      }
    }
    return differences;
  }

  // Waits until the console shows the screen; the differences that remain when it does not.
  std::vector<std::string> WaitForScreen(const platform::ScreenBuffer& screen) {
    auto deadline = Clock::now() + std::chrono::seconds(10);
    std::vector<std::string> differences;
    // The screen is read at least once. An early mismatch may only mean that the program is still
    // drawing, so a difference counts only if it is still there when the time runs out.
    do {
      VtSession::Cells cells = session_.Read();
      // Waiting would not make the console larger, so this returns at once, before the offsets in
      // Differences could become negative.
      if (cells.columns < platform::kColumns || cells.rows < platform::kRows) {
        return {"the console is smaller than 80x25"};
      }
      differences = Differences(cells, screen);
      if (differences.empty()) return differences;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < deadline);
    return differences;
  }

  // The program drops keys typed while it draws: it takes the next once the screen rests.
  void WaitUntilSettled() {
    // The screen counts as settled after 300 ms without a change. If it never rests, the wait ends
    // after ten seconds without an error, and the comparison of the screens has to show the
    // problem.
    auto still_since = Clock::now();
    VtSession::Cells last = session_.Read();
    auto deadline = still_since + std::chrono::seconds(10);
    while (Clock::now() < deadline && Clock::now() - still_since < std::chrono::milliseconds(300)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      VtSession::Cells now = session_.Read();
      // A change of size counts as a change, and it also keeps the loop from reading past the end
      // of the older, shorter copy.
      bool same = now.bytes.size() == last.bytes.size();
      for (std::size_t i = 0; same && i < now.bytes.size(); ++i) {
        // The clock's characters tick; everything else must rest.
        auto cell = static_cast<int>(i / 2);
        // Bytes alternate between character and attribute, so even ones are characters. Cells 71
        // to 78 are columns 72 to 79 of the top row on a console of 80 columns. Without this
        // exception the ticking clock would restart the wait every second; a change of colour
        // there still does.
        same = now.bytes[i] == last.bytes[i] || (cell >= 71 && cell <= 78 && i % 2 == 0);
      }
      if (!same) still_since = Clock::now();
      last = std::move(now);
    }
  }

  VtSession session_;
};

TEST_P(ConsoleEndToEnd, ConsoleShowsExactlyTheScreenBuffer) {
  // A machine without a usable console skips the test instead of failing it.
  if (!session_.Usable()) GTEST_SKIP() << "real-console test skipped: " << session_.WhyNot();
  const ScreenCase& c = GetParam();
  platform::ScreenBuffer desktop = Expected({});
  ASSERT_TRUE(session_.Start(ZIFRA_BINARY));
  // The desktop must match before a key is sent, so that a fault in starting up is not blamed on
  // the keys.
  std::vector<std::string> differences = WaitForScreen(desktop);
  ASSERT_TRUE(differences.empty()) << "desktop on /dev/tty" << session_.Number() << ":\n"
                                   << ::testing::PrintToString(differences);
  // The program takes keys once the clock runs.
  WaitUntilSettled();
  platform::ScreenBuffer expected = Expected(c.keys);
  // This checks the expected screen, not the console. If the codes did not open the tool, both
  // sides could show the same desktop and the comparison would pass without testing anything.
  for (const std::string& text : c.shows) {
    ASSERT_NE(ScreenDump(expected).find(text), std::string::npos)
        << c.name << " does not show \"" << text << "\":\n"
        << ScreenDump(expected);
  }
  for (const Key& key : c.keys) {
    // Typing works by pushing bytes into the terminal's input with TIOCSTI, which a kernel may
    // refuse. The test is then skipped, since the screen could not be reached.
    if (!session_.Type(key.bytes)) {
      GTEST_SKIP() << "real-console test skipped: the kernel refuses TIOCSTI";
    }
    // Needed after each key, not just the last, because a key sent while the program is drawing
    // would be lost.
    WaitUntilSettled();
  }
  differences = WaitForScreen(expected);
  EXPECT_TRUE(differences.empty()) << c.name << " on /dev/tty" << session_.Number() << ":\n"
                                   << ::testing::PrintToString(differences) << "\nexpected:\n"
                                   << ScreenDump(expected);
}

// Some cases draw one screen over another, such as page 1 over page 2 or the colour codes after
// the combinations, so that remains of the earlier screen show up as differences. The farewell
// case answers the quit question and checks what stays on the console afterwards.
INSTANTIATE_TEST_SUITE_P(
    Screens, ConsoleEndToEnd,
    ::testing::Values(
        ScreenCase{"desktop", {}, {"Z I F R A"}},
        ScreenCase{"decimal table, page 1", {kTypedF4}, {" Dezimale ASCII- Tabelle ", "Seite 1"}},
        ScreenCase{"decimal table, page 2", {kTypedF4, Char(' ')}, {"Seite 2"}},
        ScreenCase{"decimal table, page 1 again over page 2",
                   {kTypedF4, Char(' '), Char(' ')},
                   {" Dezimale ASCII- Tabelle ", "Seite 1"}},
        ScreenCase{"hexadecimal table, page 1", {kTypedF6}, {" Hexadezimale ASCII- Tabelle "}},
        ScreenCase{"hexadecimal table, page 2",
                   {kTypedF6, Char(' ')},
                   {" Hexadezimale ASCII- Tabelle ", "Seite 2"}},
        ScreenCase{"colour codes", {kTypedF8}, {" Farbencodes "}},
        ScreenCase{"colour codes after the combinations",
                   {kTypedF10, Char(' '), kTypedF8},
                   {" Farbencodes "}},
        ScreenCase{
            "colour overview, moved", {kTypedF9, kTypedDown, kTypedDown}, {" Farbübersicht "}},
        ScreenCase{"colour combinations", {kTypedF10}, {" Blinkende Kombinationen "}},
        ScreenCase{"colour attributes from the menu",
                   {kTypedRight, kTypedRight, kTypedRight, kTypedRight, kTypedDown, kTypedDown,
                    kTypedDown, kTypedEnter},
                   {" Farbattribute "}},
        ScreenCase{"about screen from the menu", {kTypedEnter}, {" Über "}},
        ScreenCase{"quit question", {kTypedAltX}, {" Beenden "}},
        ScreenCase{"farewell left on the console", {kTypedAltX, Char('j')}, {" Das war "}},
        ScreenCase{"keyboard viewer after keys",
                   {kTypedF7, Char('a'), kTypedPadSlash, kTypedF5, Char('Z'), kTypedPadMinus},
                   {" Scancodes "}},
        ScreenCase{"keyboard viewer after keypad 8 without Num Lock",
                   {kTypedF7, kTypedPad8},
                   {" Scancodes "}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
      // GoogleTest does not accept blanks or commas in test names, so "decimal table, page 1"
      // becomes "decimaltablepage1". The names must still differ after this. The cast is needed
      // because isalnum is undefined for negative values, which the bytes of non-ASCII characters
      // can be.
      std::string name;
      for (char ch : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      }
      return name;
    });

}  // namespace
}  // namespace zifra::test
