#include "manual/manual_viewer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::manual {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::ScreenRow;
using test::TextAt;
using Lines = std::vector<std::string>;

// An attribute holds the background in its high half and the foreground in its low half: 0x70 is
// black on light grey.
constexpr std::uint8_t kTextAttr = 0x70;
// Yellow on red, across the full width of a line with a hit.
constexpr std::uint8_t kHitAttr = 0x4E;
constexpr std::uint8_t kThin = 0x79;    // light blue: a line with a single rule
constexpr std::uint8_t kDouble = 0x7E;  // yellow: a double rule or a shaded band
// Blue on cyan, for the status row and the scroll bar.
constexpr std::uint8_t kContentAttr = 0x31;

// A key, or text typed in UTF-8.
struct Step {
  // Both constructors convert implicitly, so a list of steps can mix key codes and strings, as in
  // {"ab", keys::kEnter}.
  Step(std::uint16_t k) : key(k) {}
  Step(const char* t) : text(t) {}
  // Used only while text is empty; a step made from an empty string would send key 0.
  std::uint16_t key = 0;
  std::string text;
};

// Lines "Zeile 1" to "Zeile count", some with a text of their own.
Lines Numbered(int count, const std::vector<std::pair<int, std::string>>& special = {}) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Zeile " + std::to_string(i));
  // Numbers count from 1 and must not exceed count, as nothing checks the index.
  for (const auto& [number, text] : special) lines[static_cast<std::size_t>(number - 1)] = text;
  return lines;
}

// Text rows 1 to 19 of the viewer are screen rows 3 to 21, columns 3 to 78; the status row is
// screen row 22 and the scroll bar column 79. The helpers turn one into the other.
class ManualViewerTest : public test::ProgramTest {
 protected:
  void UseManual(const Lines& utf8_lines) {
    std::string contents;
    // In code page 437 every character is one byte and one cell, so a line's length is its width
    // on the screen.
    for (const std::string& line : utf8_lines) contents += Utf8ToCp437(line) + "\r\n";
    dev.AddFile("HANDBUCH.TXT", contents);
  }

  // F1, then the steps, up to the wait for the next key.
  void View(std::initializer_list<Step> steps) {
    dev.PushKey(keys::kF1);
    for (const Step& step : steps) {
      if (step.text.empty()) {
        dev.PushKey(step.key);
      } else {
        dev.Type(Utf8ToCp437(step.text));
      }
    }
    dev.PushStop();
    // A failed assertion leaves only this helper; the calling test goes on with its own checks.
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  // Text row r (1 to 19) of the viewer, without its trailing blanks.
  static std::string Row(int r) {
    std::string text = TextAt(3, r + 2, 76);
    // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // Looks at the first cell only; RangeHasAttr is needed to check a whole row.
  static int RowAttr(int r) { return AttrAt(3, r + 2); }
  // The top line's number fills the first five cells, right-aligned, followed by a slash and the
  // line count: "    1/40  ".
  static std::string Counter() { return TextAt(3, 22, 10); }
  static int ThumbRow() {
    for (int row = 4; row <= 20; ++row) {
      // Character 4 is the diamond of code page 437. Rows 3 and 21 hold the arrows, which leaves
      // rows 4 to 20 for the thumb; 0 means there is none.
      if (CharAt(79, row) == 4) return row;
    }
    return 0;
  }
};

TEST_F(ManualViewerTest, OpensOverTheDesktopWithTextStatusRowAndScrollBar) {
  UseManual(Numbered(40));
  View({});
  EXPECT_NE(ScreenRow(2).find("╔"), std::string::npos);
  EXPECT_NE(ScreenRow(2).find(" Hilfe "), std::string::npos) << ScreenDump();
  EXPECT_EQ(TextAt(1, 3, 1), "░") << "the desktop is behind the window";
  EXPECT_EQ(Row(1), "Zeile 1");
  EXPECT_EQ(Row(19), "Zeile 19");
  for (int r = 1; r <= 19; ++r) EXPECT_TRUE(RangeHasAttr(3, r + 2, 76, kTextAttr)) << r;
  EXPECT_EQ(TextAt(3, 22, 30), "    1/40              Suche : ");
  // An empty search text shows as its two end marks side by side.
  EXPECT_EQ(TextAt(33, 22, 12), "■■          ");
  EXPECT_TRUE(RangeHasAttr(3, 22, 76, kContentAttr));
  EXPECT_EQ(TextAt(79, 3, 1), "▲");
  EXPECT_EQ(TextAt(79, 4, 1), "♦");
  EXPECT_EQ(TextAt(79, 5, 1), "▒");
  EXPECT_EQ(TextAt(79, 20, 1), "▒");
  EXPECT_EQ(TextAt(79, 21, 1), "▼");
  EXPECT_EQ(AttrAt(79, 12), kContentAttr);
  EXPECT_EQ(TextAt(79, 22, 1), "║");
  EXPECT_EQ(TextAt(80, 12, 1), "░") << "nothing written right of the frame";
}

// With 40 lines and 19 rows the last possible top line is 40 - 19 + 1 = 22. A page is 19 lines:
// PgDn goes from 1 to 20, and a second one stops at 22 instead of 39. PgUp from 22 gives 3, and
// from 19 it stops at 1 instead of 0. The thumb is on row 4 at the first top line and on row 20 at
// the last.
TEST_F(ManualViewerTest, CursorKeysScrollWithinTheManual) {
  struct Case {
    const char* what;
    std::initializer_list<Step> keys;
    int top, thumb_row;
  } cases[] = {
      {"start", {}, 1, 4},
      {"Down", {keys::kDown}, 2, 5},
      {"Up at the top", {keys::kUp}, 1, 4},
      {"Down, Down, Up", {keys::kDown, keys::kDown, keys::kUp}, 2, 5},
      {"End", {keys::kEnd}, 22, 20},
      {"End, Down", {keys::kEnd, keys::kDown}, 22, 20},
      {"End, PgDn", {keys::kEnd, keys::kPgDn}, 22, 20},
      {"PgDn", {keys::kPgDn}, 20, 18},
      {"PgDn near the end", {keys::kPgDn, keys::kPgDn}, 22, 20},
      {"End, PgUp", {keys::kEnd, keys::kPgUp}, 3, 6},
      {"PgDn, PgUp", {keys::kPgDn, keys::kPgUp}, 1, 4},
      {"PgUp a page from the top", {keys::kPgDn, keys::kUp, keys::kPgUp}, 1, 4},
      {"End, Home", {keys::kEnd, keys::kHome}, 1, 4},
      {"another extended key", {keys::kIns}, 1, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    UseManual(Numbered(40));
    View(c.keys);
    EXPECT_EQ(Row(1), "Zeile " + std::to_string(c.top)) << c.what;
    // stoi skips the blanks in front of the number.
    EXPECT_EQ(std::stoi(Counter().substr(0, 5)), c.top) << c.what;
    EXPECT_EQ(ThumbRow(), c.thumb_row) << c.what;
  }
}

// The scroll bar's arrows, its track and a drag of its thumb scroll as the keys do; the wheel
// moves three lines. The bar stands in column 79, its arrows in rows 3 and 21.
TEST_F(ManualViewerTest, TheScrollBarAndTheWheelScrollAsTheKeysDo) {
  using Action = platform::MouseEvent::Action;
  auto event = [](Action action, int column, int row) {
    platform::MouseEvent e;
    e.action = action;
    e.button = action == Action::kWheelUp || action == Action::kWheelDown ? 0 : 1;
    e.column = column;
    e.row = row;
    return e;
  };
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys_before;
    std::vector<platform::MouseEvent> events;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {"the up arrow", {keys::kDown}, {event(Action::kPress, 79, 3)}, {keys::kDown, keys::kUp}},
      {"the down arrow", {}, {event(Action::kPress, 79, 21)}, {keys::kDown}},
      {"the track below the thumb", {}, {event(Action::kPress, 79, 15)}, {keys::kPgDn}},
      {"the track above the thumb",
       {keys::kEnd},
       {event(Action::kPress, 79, 5)},
       {keys::kEnd, keys::kPgUp}},
      {"the thumb dragged to the end",
       {},
       {event(Action::kPress, 79, 4), event(Action::kDrag, 79, 12), event(Action::kDrag, 79, 20)},
       {keys::kEnd}},
      {"the thumb dragged half way",
       {},
       {event(Action::kPress, 79, 4), event(Action::kDrag, 79, 12)},
       {keys::kPgDn, keys::kPgDn, keys::kDown, keys::kDown, keys::kDown}},
      {"the wheel down",
       {},
       {event(Action::kWheelDown, 30, 10)},
       {keys::kDown, keys::kDown, keys::kDown}},
      {"the wheel up",
       {keys::kPgDn},
       {event(Action::kWheelUp, 79, 10)},
       {keys::kPgDn, keys::kUp, keys::kUp, keys::kUp}},
      {"a click on the text",
       {},
       {event(Action::kPress, 30, 10), event(Action::kRelease, 30, 10)},
       {}},
  };
  for (const Case& c : cases) {
    Outcome clicked = OutcomeOf([&] {
      UseManual(Numbered(100));
      dev.PushKey(keys::kF1);
      for (std::uint16_t key : c.keys_before) dev.PushKey(key);
      for (const platform::MouseEvent& e : c.events) dev.PushMouse(e);
    });
    Outcome typed = OutcomeOf([&] {
      UseManual(Numbered(100));
      dev.PushKey(keys::kF1);
      for (std::uint16_t key : c.keys) dev.PushKey(key);
    });
    EXPECT_EQ(clicked, typed) << c.name;
  }
}

TEST_F(ManualViewerTest, ManualShorterThanTheWindowNeitherScrollsNorSearches) {
  UseManual(Numbered(5));
  // The letter z must leave the search text empty, and neither Down nor End may move the text.
  View({keys::kDown, keys::kEnd, "z"});
  EXPECT_EQ(Row(1), "Zeile 1");
  EXPECT_EQ(Row(5), "Zeile 5");
  for (int r = 6; r <= 19; ++r) EXPECT_EQ(Row(r), "") << r;
  EXPECT_EQ(Counter().substr(0, 8), "    1/5 ");
  EXPECT_EQ(TextAt(33, 22, 3), "■■ ");
  // The bar is filled with the light shade here, not with the medium one of a manual that scrolls.
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(TextAt(79, row, 1), "░") << row;
}

TEST_F(ManualViewerTest, ThumbShowsOnlyWhenTheManualIsLongerThanTheWindow) {
  for (int count : {19, 20}) {
    SetUp();
    UseManual(Numbered(count));
    View({keys::kDown});
    EXPECT_EQ(ThumbRow(), count == 19 ? 0 : 20) << count;
    EXPECT_EQ(Row(1), count == 19 ? "Zeile 1" : "Zeile 2") << count;
  }
}

TEST_F(ManualViewerTest, TypingSearchesMarksTheHitsAndTakesBackWhatIsNotFound) {
  const Lines manual = Numbered(40, {{5, "Das Abc-Buch"},
                                     {12, "Kein ab hier"},
                                     {15, "ÄRGER mit äpfeln"},
                                     {40, "Letzte Zeile: Ende"}});
  struct Case {
    const char* what;
    std::initializer_list<Step> keys;
    int top;
    std::string search;
  } cases[] = {
      {"lower case finds mixed case", {"ab"}, 5, "AB"},
      {"upper case too", {"AB"}, 5, "AB"},
      {"Enter goes to the next hit", {"ab", keys::kEnter}, 12, "AB"},
      {"Enter at the last hit shortens the text", {"ab", keys::kEnter, keys::kEnter}, 12, "A"},
      {"a character without hit is taken back", {"abx"}, 5, "AB"},
      {"Backspace", {"abx", keys::kBackspace}, 5, "A"},
      {"Backspace on an empty text", {keys::kBackspace}, 1, ""},
      {"umlaut finds its capital", {"ä"}, 15, "Ä"},
      {"umlauts inside words", {"äp"}, 15, "ÄP"},
      {"blank ignored before two characters", {"a b"}, 5, "AB"},
      {"blank searched after two characters", {"ab "}, 12, "AB "},
      {"hit on the last line shows the last full window", {"ende"}, 22, "ENDE"},
      {"nothing found at all", {"q"}, 1, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    UseManual(manual);
    View(c.keys);
    EXPECT_EQ(std::stoi(Counter().substr(0, 5)), c.top) << c.what;
    // Counts cells, not UTF-8 bytes: "Ä" is two bytes but one cell. The three extra cells are the
    // two end marks and a blank, which shows that nothing of a longer text remains.
    int cells = static_cast<int>(Utf8ToCp437(c.search).size()) + 3;
    EXPECT_EQ(TextAt(33, 22, cells), "■" + c.search + "■ ") << c.what;
  }
}

TEST_F(ManualViewerTest, KeysTypedAheadAreDropped) {
  UseManual(Numbered(40, {{5, "Das Abc-Buch"}}));
  dev.PushKey(keys::kF1);
  dev.PushKey('a');
  dev.PushTypeAhead('b');
  dev.PushTypeAhead(keys::kEnd);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(TextAt(33, 22, 4), "■A■ ");
  EXPECT_EQ(Row(1), "Das Abc-Buch");
}

TEST_F(ManualViewerTest, HitsAreMarkedOnEveryVisibleLine) {
  UseManual(Numbered(40, {{5, "Das Abc-Buch"}, {12, "Kein ab hier"}, {40, "Ende: ab"}}));
  View({"ab"});
  EXPECT_EQ(Row(1), "Das Abc-Buch");
  EXPECT_TRUE(RangeHasAttr(3, 3, 76, kHitAttr));
  EXPECT_TRUE(RangeHasAttr(3, 10, 76, kHitAttr)) << "line 12";
  EXPECT_EQ(RowAttr(2), kTextAttr);

  SetUp();
  UseManual(Numbered(40, {{40, "Ende: ab"}}));
  View({"ende"});
  EXPECT_EQ(Row(19), "Ende: ab") << "the hit in the last text row";
  EXPECT_EQ(RowAttr(19), kHitAttr);
  EXPECT_EQ(RowAttr(18), kTextAttr);
}

TEST_F(ManualViewerTest, SearchTextKeepsAtMost30Characters) {
  // The manual contains all 35 characters, so each one typed would still be found and only the
  // length limit can stop the text at 30.
  std::string long_word(35, 'w');
  UseManual(Numbered(40, {{3, long_word}}));
  View({long_word.c_str()});
  EXPECT_EQ(TextAt(33, 22, 34), "■" + std::string(30, 'W') + "■  ");
  EXPECT_EQ(std::stoi(Counter().substr(0, 5)), 3);
}

TEST_F(ManualViewerTest, LinesWithRulesAreColouredByTheirFirstRule) {
  const Lines manual = Numbered(25, {{1, "── Suchwort am Anfang"},
                                     {2, "Suchwort ── Linie"},
                                     {3, "Titel ══════"},
                                     {4, "Raster ▒▒▒"},
                                     {5, "═ zuerst ── dann"},
                                     {6, "─ zuerst ═ dann"},
                                     {7, "Zeile 7 suchwort"}});
  struct Case {
    const char* what;
    bool search, monochrome;
    std::vector<int> attrs;
  } cases[] = {
      {"no search",
       false,
       false,
       {kTextAttr, kThin, kDouble, kDouble, kThin, kDouble, kTextAttr, kTextAttr}},
      {"search",
       true,
       false,
       {kHitAttr, kThin, kDouble, kDouble, kThin, kDouble, kHitAttr, kTextAttr}},
      {"monochrome", true, true, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
  };
  for (const Case& c : cases) {
    SetUp();
    dev.SetMonochrome(c.monochrome);
    UseManual(manual);
    // View takes a braced list, which a conditional expression cannot choose, hence the two calls.
    if (c.search) {
      View({"suchwort"});
    } else {
      View({});
    }
    ASSERT_EQ(Row(1), "── Suchwort am Anfang") << c.what;
    for (int r = 1; r <= 8; ++r) {
      EXPECT_TRUE(RangeHasAttr(3, r + 2, 76, static_cast<std::uint8_t>(c.attrs[r - 1])))
          << c.what << " row " << r << " attr " << std::hex << RowAttr(r);
    }
  }
}

TEST_F(ManualViewerTest, FileLimitsShowInTheView) {
  dev.AddFile("HANDBUCH.TXT", std::string(100, 'x') + "\nnach\n\x0cSeite\n");
  View({});
  EXPECT_EQ(Row(1), std::string(76, 'x'));
  EXPECT_EQ(Row(2), "nach");
  EXPECT_EQ(Row(3), " Seite");
  EXPECT_EQ(Counter().substr(0, 8), "    1/3 ");

  SetUp();
  std::string many;
  for (int i = 1; i <= 1600; ++i) many += "Zeile " + std::to_string(i) + "\r\n";
  dev.AddFile("HANDBUCH.TXT", many);
  View({keys::kEnd});
  EXPECT_EQ(Counter().substr(0, 10), " 1482/1500");
  EXPECT_EQ(Row(19), "Zeile 1500");

  SetUp();
  dev.AddFile("HANDBUCH.TXT", "");
  View({});
  EXPECT_EQ(Counter().substr(0, 8), "    1/1 ");
  EXPECT_EQ(Row(1), "");
}

TEST_F(ManualViewerTest, EscLeavesAndTheNextCallStartsAfresh) {
  UseManual(Numbered(40, {{30, "Treffer"}}));
  View({"tr", keys::kEsc});
  EXPECT_EQ(ScreenRow(2).find(" Hilfe "), std::string::npos) << ScreenDump();
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ") << "the pull-down is back";
  EXPECT_EQ(TextAt(2, 25, 14), "F1 Handbuch │ ");

  SetUp();
  UseManual(Numbered(40, {{30, "Treffer"}}));
  View({"tr", keys::kEsc, keys::kF1});
  EXPECT_EQ(Row(1), "Zeile 1");
  EXPECT_EQ(TextAt(33, 22, 3), "■■ ");
}

}  // namespace
}  // namespace zifra::manual
