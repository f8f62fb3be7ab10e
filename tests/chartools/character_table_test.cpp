/*
 * Checks the two-page character table from the user's side: keys are queued on a virtual machine,
 * the program runs from its menu until the queued stop, and the finished text screen is read back
 * cell by cell. OpenWith does both the queueing and the run, so a test's screen checks must come
 * after it. ExpectPage recomputes the 128 entries of a page from their numbers, while literal
 * texts in the tests pin titles, corners and single entries independently of that calculation.
 */
#include "chartools/character_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "chartools/number_bases.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::chartools {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::CharAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Screen cell of entry n of a page; the window's inside starts at screen column 3, row 4.
int EntryColumn(int n) {
  // Entries run down eight columns of 16, nine cells apart; entry 127 starts at 6 + 9 * 7 = 69.
  return 6 + 9 * (n / 16);
}
int EntryRow(int n) {
  return 5 + n % 16;
}

class CharacterTableTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dev.AddFile("HANDBUCH.TXT", "Handbuch");
  }

  // Drawing a page polls the keyboard for every entry, and on the virtual machine every poll
  // lets time pass; a user looks at the page for longer than that before the next key.
  void PushAfterPage(std::uint16_t key) {
    dev.PushWait(kLookMs);
    dev.PushKey(key);
  }

  // The hotkey or menu key, then keys after each page, up to the wait for the next key.
  void OpenWith(std::uint16_t first_key, std::initializer_list<std::uint16_t> keys) {
    dev.PushKey(first_key);
    for (std::uint16_t key : keys) PushAfterPage(key);
    dev.PushWait(kLookMs);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  static constexpr int kLookMs = 10'000;

  // Every entry of the page: glyph, "=", the erased cell, the number and its colours.
  static void ExpectPage(int page, bool hexadecimal, std::uint8_t attribute) {
    for (int n = 0; n < 128; ++n) {
      // Pages start 127 apart, not 128, so code 128 closes page 0 and opens page 1, and the second
      // page ends at 127 + 1 + 127 = 255.
      int code = 127 * page + 1 + n;
      int column = EntryColumn(n);
      int row = EntryRow(n);
      // The number fills three cells: hexadecimal as two digits and a blank, decimal
      // right-aligned, so 7 becomes two blanks and a 7.
      std::string number = hexadecimal ? HexDigits(static_cast<std::uint16_t>(code), 2) + " "
                                       : std::string(code < 10    ? 2
                                                     : code < 100 ? 1
                                                                  : 0,
                                                     ' ') +
                                             std::to_string(code);
      ASSERT_EQ(CharAt(column, row), code) << "code " << code;
      ASSERT_EQ(TextAt(column + 2, row, 1), "=") << "code " << code;
      // The cell after the equals sign holds character 0, not a blank, so it is compared by its
      // code.
      ASSERT_EQ(CharAt(column + 3, row), 0) << "code " << code;
      ASSERT_EQ(TextAt(column + 4, row, 3), number) << "code " << code;
      for (int cell = 0; cell < 7; ++cell) {
        ASSERT_EQ(AttrAt(column + cell, row), attribute) << "code " << code << " cell " << cell;
      }
    }
  }
};

TEST_F(CharacterTableTest, DecimalFirstPageListsCodesOneTo128) {
  OpenWith(keys::kF4, {});
  EXPECT_EQ(TextAt(28, 3, 25), " Dezimale ASCII- Tabelle ");
  EXPECT_EQ(TextAt(1, 25, 62), " Mit beliebiger [Taste] Seite vor/ zurück; mit [ESC] ins Menü ");
  EXPECT_EQ(TextAt(69, 4, 7), "Seite 1");
  EXPECT_EQ(TextAt(6, 5, 7), "☺ =   1");
  EXPECT_EQ(TextAt(69, 20, 7), "Ç = 128");
  EXPECT_EQ(TextAt(10, 11, 3), "  7");
  ExpectPage(0, false, 0x70);
  EXPECT_EQ(dev.bells, 0) << "code 7 is shown, not rung";
}

TEST_F(CharacterTableTest, ControlCodesAreShownAsGlyphs) {
  OpenWith(keys::kF4, {});
  // Written as teletype output, codes such as 7, 8, 10 and 13 would ring or move the cursor; here
  // each must stay in its cell as a character.
  for (int code : {7, 8, 9, 10, 11, 12, 13, 27}) {
    int n = code - 1;
    EXPECT_EQ(CharAt(EntryColumn(n), EntryRow(n)), code) << code;
  }
  EXPECT_EQ(TextAt(6, 11, 3), "• =");
  EXPECT_EQ(TextAt(6, 14, 3), "◙ =");
  EXPECT_EQ(TextAt(6, 17, 3), "♪ =");
}

TEST_F(CharacterTableTest, AnyKeyShowsTheSecondPageFrom128To255) {
  OpenWith(keys::kF4, {'x'});
  EXPECT_EQ(TextAt(69, 4, 7), "Seite 2");
  EXPECT_EQ(TextAt(6, 5, 7), "Ç = 128");
  // In code page 437, 255 is the no-break space, so the glyph looks empty but is not an ordinary
  // blank.
  EXPECT_EQ(TextAt(69, 20, 7), "\u00A0 = 255");
  ExpectPage(1, false, 0x70);
}

// A wheel notch either way turns the page as a key does; a click on the table does nothing.
TEST_F(CharacterTableTest, TheWheelTurnsThePage) {
  // The click is queued only in the wheeled run, so equal outcomes show both that a notch works
  // like a key and that the click adds nothing.
  for (bool down : {true, false}) {
    Outcome wheeled = OutcomeOf([&] {
      dev.PushKey(keys::kF4);
      dev.PushWheel(40, 12, down);
      dev.PushClick(40, 12);
    });
    Outcome typed = OutcomeOf([&] {
      dev.PushKey(keys::kF4);
      dev.PushKey(keys::kSpace);
    });
    EXPECT_EQ(wheeled, typed) << (down ? "down" : "up");
  }
}

TEST_F(CharacterTableTest, FlippingBackLeavesNothingOfTheOtherPage) {
  OpenWith(keys::kF4, {'x', 'y'});
  EXPECT_EQ(TextAt(69, 4, 7), "Seite 1");
  ExpectPage(0, false, 0x70);
}

// If the key typed ahead counted, the table would flip back to page 1; the empty queue shows that
// it was read and discarded rather than left waiting.
TEST_F(CharacterTableTest, KeysTypedWhileAPageIsDrawnAreDropped) {
  dev.PushKey(keys::kF4);
  PushAfterPage('x');
  dev.PushTypeAhead('y');
  dev.PushWait(kLookMs);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(TextAt(69, 4, 7), "Seite 2");
  EXPECT_EQ(dev.KeysLeft(), 0u);
}

// An extended key has a zero character byte; taken as two separate keys it would turn the page
// twice and end on page 1.
TEST_F(CharacterTableTest, AnExtendedKeyFlipsOnce) {
  OpenWith(keys::kF4, {keys::kF1});
  EXPECT_EQ(TextAt(69, 4, 7), "Seite 2");
}

TEST_F(CharacterTableTest, EscLeavesFromEitherPage) {
  // Esc leaves page 1, F4 opens the table again, and the second Esc leaves from page 2.
  OpenWith(keys::kF4, {keys::kEsc, keys::kF4, 'x', keys::kEsc});
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ");
  // Where the title stood, the background pattern must be back.
  EXPECT_EQ(TextAt(28, 3, 25), "░░░░░░░░░░░░░░░░░░░░░░░░░");
}

TEST_F(CharacterTableTest, HexadecimalTableShowsTwoDigits) {
  OpenWith(keys::kF6, {});
  EXPECT_EQ(TextAt(26, 3, 29), " Hexadezimale ASCII- Tabelle ");
  EXPECT_EQ(TextAt(68, 4, 7), "Seite 1");
  EXPECT_EQ(TextAt(42, 5, 6), "A = 41");
  EXPECT_EQ(TextAt(6, 14, 6), "◙ = 0A");
  EXPECT_EQ(TextAt(69, 20, 6), "Ç = 80");
  ExpectPage(0, true, 0x70);
}

TEST_F(CharacterTableTest, HexadecimalSecondPage) {
  OpenWith(keys::kF6, {'x'});
  EXPECT_EQ(TextAt(68, 4, 7), "Seite 2");
  EXPECT_EQ(TextAt(69, 20, 6), "\u00A0 = FF");
  ExpectPage(1, true, 0x70);
}

// Reading a key leaves black on light grey; the second page keeps the table's own colours.
TEST_F(CharacterTableTest, MonochromeSecondPageKeepsTheTextColours) {
  dev.SetMonochrome(true);
  OpenWith(keys::kF4, {'x'});
  ExpectPage(1, false, 0x0F);
  // Column 75 holds the digit at the end of "Seite 2".
  EXPECT_EQ(AttrAt(75, 4), 0x0F) << "the page number";
}

TEST_F(CharacterTableTest, DezimalMenuOpensTheDecimalTable) {
  OpenWith(keys::kRight, {keys::kDown, keys::kDown, keys::kEnter});
  EXPECT_EQ(TextAt(28, 3, 25), " Dezimale ASCII- Tabelle ");
}

TEST_F(CharacterTableTest, StellenwertsystemeMenuOpensTheHexadecimalTable) {
  OpenWith(keys::kRight, {keys::kRight, keys::kDown, keys::kEnter});
  EXPECT_EQ(TextAt(26, 3, 29), " Hexadezimale ASCII- Tabelle ");
}

TEST(HexByteTest, TwoCapitalDigitsForEveryByte) {
  EXPECT_EQ(HexByte(0), "00");
  EXPECT_EQ(HexByte(10), "0A");
  EXPECT_EQ(HexByte(16), "10");
  EXPECT_EQ(HexByte(255), "FF");
  // Both conversions must agree over the full byte range, beyond the four literal samples.
  for (int value = 0; value < 256; ++value) {
    EXPECT_EQ(HexByte(static_cast<std::uint8_t>(value)),
              HexDigits(static_cast<std::uint16_t>(value), 2));
  }
}

}  // namespace
}  // namespace zifra::chartools
