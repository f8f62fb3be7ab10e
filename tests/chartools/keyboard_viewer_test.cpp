/*
 * Runs the keyboard viewer from the program's menu on virtual devices and reads its window back
 * field by field. Press queues F7, the keys under test and a stop, so the run ends with the
 * viewer's last state still on the screen. Parameter tables cover the codes and descriptions of
 * keys and the display of held and locking keys. Where a status byte has to change during a run,
 * or polls are counted, a wrapper takes the virtual keyboard's place. Tests that run the program
 * more than once call SetUp in between for a new start.
 */
#include "chartools/keyboard_viewer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::chartools {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Text attributes hold the background in the high half and the foreground in the low half: 0x31 is
// blue on cyan.
constexpr std::uint8_t kContentAttr = 0x31;
constexpr std::uint8_t kLabelAttr = 0x70;
constexpr std::uint8_t kCountAttr = 0x7E;

// The tool window's inside starts at screen column 12, row 3.
int Col(int window_column) {
  // Window columns count from 1, so column 1 is screen column 12 and column 25, where the fields
  // begin, is 36.
  return window_column + 11;
}
int Row(int window_row) {
  return window_row + 2;
}

// Right-aligns a number in a field of 15 cells, the last one blank: 7777 gets ten blanks in front.
// More than 14 digits would make the unsigned subtraction wrap.
std::string Padded(const std::string& digits) {
  return std::string(14 - digits.size(), ' ') + digits + " ";
}

// A field of 31 cells holding a blank and the text.
std::string Line(const std::string& text) {
  // Counted after conversion to code page 437, since ü is two bytes in UTF-8 but one cell; the
  // text may fill at most 30 cells.
  return " " + text + std::string(30 - Utf8ToCp437(text).size(), ' ');
}

class KeyboardViewerTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dev.AddFile("HANDBUCH.TXT", "Handbuch");
  }

  // F7 from the menu, the keys, and a stop while the viewer waits for the next one.
  void Press(std::initializer_list<std::uint16_t> codes) {
    dev.PushKey(keys::kF7);
    for (std::uint16_t code : codes) dev.PushKey(code);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  // Reads the 15 cells that Padded builds; column 25 holds the decimal value and column 41 the
  // hexadecimal one.
  static std::string Field(int column, int row) { return TextAt(Col(column), Row(row), 15); }
  static std::string Description() { return TextAt(Col(25), Row(9), 31); }
  // Starts one cell right of the field's leading blank, so expected texts carry no blank in front.
  static std::string KeyClass() { return TextAt(Col(26), Row(8), 15); }
  static std::string EscCount() { return TextAt(Col(46), Row(19), 1); }

  int Clicks() const {
    int count = 0;
    for (const auto& tone : dev.tones) count += tone.hertz == 500 && tone.milliseconds == 1;
    return count;
  }
};

// Nothing was pressed: a click, the wheel (which a terminal would turn into arrow keys) and the
// right button show nothing, and the key after them shows as if they had not come.
TEST_F(KeyboardViewerTest, MouseEventsShowNothing) {
  dev.PushKey(keys::kF7);
  dev.PushKey(0x1E61);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  platform::ScreenBuffer keys_only = dev.presented;
  ProgramTest::SetUp();
  dev.PushKey(keys::kF7);
  dev.PushClick(40, 12);
  dev.PushWheel(40, 12, false);
  dev.PushWheel(40, 12, true);
  dev.PushClick(40, 12, 3);
  dev.PushClick(3, 25);
  dev.PushKey(0x1E61);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  // A screen cell is two bytes, character then colour. The characters of columns 72 to 80 in the
  // top row are taken over from the second run, so they may differ between the runs; their colour
  // bytes at the odd offsets are still compared.
  for (int column = 72; column <= 80; ++column) {
    keys_only[(column - 1) * 2] = dev.presented[(column - 1) * 2];
  }
  EXPECT_EQ(dev.presented, keys_only) << ScreenDump();
}

TEST_F(KeyboardViewerTest, StartScreen) {
  Press({});
  EXPECT_EQ(TextAt(34, 2, 13), "╡ Scancodes ╞");
  EXPECT_EQ(TextAt(11, 2, 2), "╔═");
  EXPECT_EQ(TextAt(70, 23, 1), "╝");
  EXPECT_EQ(TextAt(1, 25, 49), " Zeigt zu betätigten Tasten div. nähere Daten an ");
  // The inner frame surrounds window columns 3-56 and rows 3-17.
  EXPECT_EQ(TextAt(Col(2), Row(2), 3), "┌──");
  EXPECT_EQ(TextAt(Col(56), Row(2), 2), "─┐");
  EXPECT_EQ(TextAt(Col(2), Row(7), 2), "├─");
  EXPECT_EQ(TextAt(Col(57), Row(11), 1), "┤");
  EXPECT_EQ(TextAt(Col(2), Row(18), 2), "└─");
  EXPECT_EQ(AttrAt(Col(2), Row(2)), kCountAttr);
  EXPECT_EQ(TextAt(Col(25), Row(3), 31), "Dezimal       : Hexadezimal   :");
  EXPECT_EQ(TextAt(Col(4), Row(5), 20), "erw. Tastaturcode  :");
  EXPECT_EQ(TextAt(Col(4), Row(13), 20), "Besondere Tasten 2 :");
  EXPECT_EQ(TextAt(Col(16), Row(17), 9), "Insert : ");
  EXPECT_EQ(TextAt(Col(4), Row(19), 51), "Gewünschte [Taste(n)] drücken, zurück mit 2 * [ESC]");
  EXPECT_TRUE(RangeHasAttr(Col(4), Row(9), 20, kLabelAttr));
  EXPECT_EQ(AttrAt(Col(46), Row(19)), kCountAttr);
  // Rows 4 to 6 hold the key code, the character or extended code, and the scan code; before the
  // first key they read 0 in both bases.
  for (int row = 4; row <= 6; ++row) {
    EXPECT_EQ(Field(25, row), Padded("0")) << row;
    EXPECT_EQ(Field(41, row), Padded("0")) << row;
    EXPECT_TRUE(RangeHasAttr(Col(25), Row(row), 15, kContentAttr));
  }
  // Rows 7 and 11 are left out because the frame's dividing lines run there.
  for (int row : {8, 9, 10, 12, 13}) EXPECT_TRUE(RangeHasAttr(Col(25), Row(row), 31, kContentAttr));
  EXPECT_EQ(TextAt(Col(25), Row(14), 5), " Aus ");
  EXPECT_TRUE(dev.tones.empty());
}

// One key and what the fields must show for it. The code is the low byte of the key or, when that
// is zero, the high byte: 0x1E61 gives 97, 0x3B00 gives 59.
struct KeyCase {
  const char* name;
  std::uint16_t key;
  const char* key_hex;
  const char* code;
  // Written out as text because the width varies: a character code has two digits, as 09 for Tab,
  // while a code taken from the high byte has no leading zero, as F for Shift-Tab.
  const char* code_hex;
  const char* scan;
  const char* scan_hex;
  // True when the low byte is zero, and also for 0x2E03, whose low byte is 3.
  bool special;
  std::string description;
  std::uint8_t glyph;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  return out << c.name;
}

class KeyDescriptionTest : public KeyboardViewerTest,
                           public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDescriptionTest, ShowsCodesClassDescriptionAndGlyph) {
  const KeyCase& c = GetParam();
  Press({c.key});
  EXPECT_EQ(Field(25, 4), Padded(std::to_string(c.key)));
  EXPECT_EQ(Field(41, 4), Padded(c.key_hex));
  EXPECT_EQ(Field(25, 5), Padded(c.code));
  EXPECT_EQ(Field(41, 5), Padded(c.code_hex));
  EXPECT_EQ(Field(25, 6), Padded(c.scan));
  EXPECT_EQ(Field(41, 6), Padded(c.scan_hex));
  EXPECT_EQ(KeyClass(), c.special ? "Spezialtaste(n)" : "Normale Taste  ");
  EXPECT_EQ(Description(), Line(c.description));
  EXPECT_EQ(CharAt(37, 12), c.glyph);
  // The 29 cells behind the glyph must be blank, so nothing else is left in its field.
  EXPECT_EQ(TextAt(Col(27), Row(10), 29), std::string(29, ' '));
  EXPECT_TRUE(RangeHasAttr(Col(25), Row(9), 31, kContentAttr));
  EXPECT_EQ(EscCount(), c.key == keys::kEsc ? "1" : "2");
  EXPECT_EQ(Clicks(), 1);
}

// The table holds neighbours that are easily confused, such as the same character from the pad and
// the main block, and 0x8200, 0x4C00 and 0x0000, which count as special keys but have no
// description. Key 0 is also the exception in the first hexadecimal field, with two digits instead
// of four.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDescriptionTest,
    ::testing::Values(
        KeyCase{"a", 0x1E61, "1E61", "97", "61", "30", "1E", false, "Kleinbuchstabe a", 'a'},
        KeyCase{"F1", 0x3B00, "3B00", "59", "3B", "59", "3B", true, "F1", 59},
        KeyCase{"Ctrl-C", 0x2E03, "2E03", "3", "03", "46", "2E", true, "Strg Break", 3},
        KeyCase{"Ctrl-Break", 0x0000, "00", "0", "0", "0", "0", true, "", 0},
        KeyCase{"Esc", 0x011B, "011B", "27", "1B", "1", "1", false, "Escape", 27},
        KeyCase{"keypad +", 0x4E2B, "4E2B", "43", "2B", "78", "4E", false, "Grau Plus", '+'},
        KeyCase{"main +", 0x1B2B, "1B2B", "43", "2B", "27", "1B", false, "Zeichen +", '+'},
        KeyCase{"keypad *", 0x372A, "372A", "42", "2A", "55", "37", false, "Grau Mal", '*'},
        KeyCase{"keypad -", 0x4A2D, "4A2D", "45", "2D", "74", "4A", false, "Grau Minus", '-'},
        KeyCase{"keypad /", 0x352F, "352F", "47", "2F", "53", "35", false, "Grau Geteilt", '/'},
        KeyCase{"Shift-7 /", 0x082F, "082F", "47", "2F", "8", "8", false, "Zeichen /", '/'},
        KeyCase{"Alt-minus", 0x8200, "8200", "130", "82", "130", "82", true, "", 130},
        KeyCase{"Shift-Tab", 0x0F00, "0F00", "15", "F", "15", "F", true, "Shift Tabulator", 15},
        KeyCase{"Alt-1", 0x7800, "7800", "120", "78", "120", "78", true, "Alt 1", 120},
        KeyCase{"Alt-0", 0x8100, "8100", "129", "81", "129", "81", true, "Alt 0", 129},
        KeyCase{"Ctrl-PgUp", 0x8400, "8400", "132", "84", "132", "84", true, "Strg Bild auf", 132},
        KeyCase{"F11", 0x8500, "8500", "133", "85", "133", "85", true, "F11", 133},
        KeyCase{"Ctrl-F11", 0x8900, "8900", "137", "89", "137", "89", true, "Strg F11", 137},
        KeyCase{"Alt-F12", 0x8C00, "8C00", "140", "8C", "140", "8C", true, "Alt F12", 140},
        KeyCase{"Alt-Space", 0x0200, "0200", "2", "2", "2", "2", true, "Alt Leertaste", 2},
        KeyCase{"Ctrl-Ins", 0x0400, "0400", "4", "4", "4", "4", true, "Strg Einfg", 4},
        KeyCase{"Shift-Ins", 0x0500, "0500", "5", "5", "5", "5", true, "Shift Einfg", 5},
        KeyCase{"Ctrl-Del", 0x0600, "0600", "6", "6", "6", "6", true, "Strg Entf", 6},
        KeyCase{"Shift-Del", 0x0700, "0700", "7", "7", "7", "7", true, "Shift Entf", 7},
        KeyCase{"Alt-Q", 0x1000, "1000", "16", "10", "16", "10", true, "Alt Q", 16},
        KeyCase{"Alt-P", 0x1900, "1900", "25", "19", "25", "19", true, "Alt P", 25},
        KeyCase{"Alt-A", 0x1E00, "1E00", "30", "1E", "30", "1E", true, "Alt A", 30},
        KeyCase{"Alt-L", 0x2600, "2600", "38", "26", "38", "26", true, "Alt L", 38},
        KeyCase{"Alt-Z", 0x2C00, "2C00", "44", "2C", "44", "2C", true, "Alt Z", 44},
        KeyCase{"Alt-M", 0x3200, "3200", "50", "32", "50", "32", true, "Alt M", 50},
        KeyCase{"F10", 0x4400, "4400", "68", "44", "68", "44", true, "F10", 68},
        KeyCase{"Shift-F1", 0x5400, "5400", "84", "54", "84", "54", true, "Shift F1", 84},
        KeyCase{"Ctrl-F10", 0x6700, "6700", "103", "67", "103", "67", true, "Strg F10", 103},
        KeyCase{"Alt-F1", 0x6800, "6800", "104", "68", "104", "68", true, "Alt F1", 104},
        KeyCase{"Home", 0x4700, "4700", "71", "47", "71", "47", true, "Pos1 ", 71},
        KeyCase{"Left", 0x4B00, "4B00", "75", "4B", "75", "4B", true, "Pfeil links", 75},
        KeyCase{"PgDn", 0x5100, "5100", "81", "51", "81", "51", true, "Bild ab", 81},
        KeyCase{"keypad 5", 0x4C00, "4C00", "76", "4C", "76", "4C", true, "", 76},
        KeyCase{"Ctrl-Right", 0x7400, "7400", "116", "74", "116", "74", true, "Strg Pfeil rechts",
                116},
        KeyCase{"Ctrl-PgDn", 0x7600, "7600", "118", "76", "118", "76", true, "Strg Bild ab", 118},
        KeyCase{"Ctrl-Home", 0x7700, "7700", "119", "77", "119", "77", true, "Strg Pos1 ", 119},
        KeyCase{"Tab", 0x0F09, "0F09", "9", "09", "15", "F", false, "Tabulator", 9},
        KeyCase{"Ctrl-Enter", 0x1C0A, "1C0A", "10", "0A", "28", "1C", false, "Strg Enter", 10},
        KeyCase{"Backspace", 0x0E08, "0E08", "8", "08", "14", "E", false, "Rücktaste", 8},
        KeyCase{"Space", 0x3920, "3920", "32", "20", "57", "39", false, "Leertaste", ' '},
        KeyCase{"5", 0x0635, "0635", "53", "35", "6", "6", false, "Zahl 5", '5'},
        KeyCase{"Ä", 0x288E, "288E", "142", "8E", "40", "28", false, "Großuchstabe Ä", 142},
        KeyCase{"Z", 0x155A, "155A", "90", "5A", "21", "15", false, "Großuchstabe Z", 'Z'},
        KeyCase{"ü", 0x1A81, "1A81", "129", "81", "26", "1A", false, "Kleinbuchstabe ü", 129},
        KeyCase{"ß", 0x0CE1, "0CE1", "225", "E1", "12", "C", false, "Zeichen ß", 225}));

TEST_F(KeyboardViewerTest, OneEscCountsDownAndAnyOtherKeyCountsUpAgain) {
  Press({keys::kEsc});
  EXPECT_EQ(EscCount(), "1");
  EXPECT_EQ(AttrAt(Col(46), Row(19)), kCountAttr);
  SetUp();
  Press({keys::kEsc, 0x1E61});
  EXPECT_EQ(EscCount(), "2");
  EXPECT_EQ(Description(), Line("Kleinbuchstabe a"));
  SetUp();
  // The count goes 1, 2, 1; without the step back to 2 the second Esc would leave the viewer and
  // no count would be left to read.
  Press({keys::kEsc, 0x0041, keys::kEsc});
  EXPECT_EQ(EscCount(), "1") << "a character of the numeric pad breaks the pair of Esc presses";
  EXPECT_EQ(Description(), Line("Escape"));
}

TEST_F(KeyboardViewerTest, TwoEscInARowLeaveWithTheMenuAsBefore) {
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  platform::ScreenBuffer menu = platform::console::Buffer();
  SetUp();
  Press({keys::kEsc, keys::kEsc});
  EXPECT_EQ(platform::console::Buffer(), menu) << ScreenDump();
  EXPECT_EQ(Clicks(), 2) << "the second Esc clicks before it leaves";
}

TEST_F(KeyboardViewerTest, AltWithTheDigitsOfTheNumericPad) {
  // The letter comes first so that the code fields hold values which the pad character must
  // replace by 0. A key with a zero high byte has no scan code; 0x0041 is the character 65.
  Press({0x1E61, 0x0041});
  EXPECT_EQ(TextAt(Col(25), Row(8), 31), Line("Keine Taste"));
  EXPECT_EQ(Description(), Line("Alt + 65 auf dem Zahlenblock"));
  for (int row = 4; row <= 6; ++row) {
    EXPECT_EQ(Field(25, row), Padded("0")) << row;
    EXPECT_EQ(Field(41, row), Padded("0")) << row;
  }
  EXPECT_EQ(CharAt(37, 12), 'A');
  EXPECT_EQ(Clicks(), 1) << "only the key with a scan code clicks";
  EXPECT_EQ(EscCount(), "2");
}

struct ShiftCase {
  const char* name;
  std::uint8_t flags;
  std::uint8_t extended;
  std::string first_line;
  std::string second_line;
  std::string modes;  // Caps, Num, Scroll, Insert: E for Ein, A for Aus
};

std::ostream& operator<<(std::ostream& out, const ShiftCase& c) {
  return out << c.name;
}

std::string Mode(char shown) {
  return shown == 'E' ? " Ein " : " Aus ";
}

class ShiftStateTest : public KeyboardViewerTest,
                       public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftStateTest, ShowsHeldKeysAndLockModes) {
  const ShiftCase& c = GetParam();
  // Set after SetUp has run and before Press, so the viewer finds the keys already held when it
  // opens.
  dev.shift_flags = c.flags;
  dev.extended_shift_flags = c.extended;
  Press({});
  EXPECT_EQ(TextAt(Col(25), Row(12), 31), Line(c.first_line));
  EXPECT_EQ(TextAt(Col(25), Row(13), 31), Line(c.second_line));
  for (int i = 0; i < 4; ++i) {
    // Letter i belongs to window row 14 + i, so AEAA means Ein in row 15, the Num row.
    EXPECT_EQ(TextAt(Col(25), Row(14 + i), 5), Mode(c.modes[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(RangeHasAttr(Col(25), Row(14 + i), 5, kContentAttr));
  }
}

// In the first byte 0x01 is right Shift, 0x02 left Shift, 0x04 Ctrl, 0x08 Alt, and 0x10 to 0x80
// are Scroll, Num, Caps and Insert. In the second, 0x04 and 0x08 mark right Ctrl and AltGr. Right
// Ctrl replaces L.Strg, but AltGr appears beside Alt. The Num Lock row also sets 0x10 in the
// second byte, which must change nothing.
INSTANTIATE_TEST_SUITE_P(
    States, ShiftStateTest,
    ::testing::Values(
        ShiftCase{"nothing", 0x00, 0x00, "", "", "AAAA"},
        ShiftCase{"left Shift", 0x02, 0x00, "L.Shift", "", "AAAA"},
        ShiftCase{"right Shift", 0x01, 0x00, "", "R.Shift", "AAAA"},
        ShiftCase{"left Ctrl", 0x04, 0x00, "L.Strg ", "", "AAAA"},
        ShiftCase{"both Ctrl", 0x04, 0x04, "", "R.Strg ", "AAAA"},
        ShiftCase{"AltGr", 0x08, 0x08, "Alt ", "AltGr ", "AAAA"},
        ShiftCase{"left Alt, Ctrl, Shift", 0x0E, 0x00, "Alt L.Strg L.Shift", "", "AAAA"},
        ShiftCase{"every key", 0x0F, 0x0C, "Alt L.Shift", "AltGr R.Strg R.Shift", "AAAA"},
        ShiftCase{"Caps Lock", 0x40, 0x00, "", "", "EAAA"},
        ShiftCase{"Num Lock", 0x20, 0x10, "", "", "AEAA"},
        ShiftCase{"Scroll Lock", 0x10, 0x00, "", "", "AAEA"},
        ShiftCase{"Insert", 0x80, 0x00, "", "", "AAAE"},
        ShiftCase{"all modes", 0xF0, 0x00, "", "", "EEEE"}));

// The virtual keyboard whose status bytes take the next values of a list with each key read,
// and which counts the key-pending tests that were allowed to sleep.
class ChangingFlags final : public platform::Keyboard {
 public:
  // The list must not be empty, since its first value is read before the first key. The devices
  // are held by reference and have to outlive this object.
  ChangingFlags(platform::VirtualDevices& dev, std::vector<std::uint8_t> flags)
      : dev_(dev), flags_(std::move(flags)) {}
  // The poll is counted by what the caller permits, not by whether it slept, and then passed on
  // unchanged.
  bool KeyPending(bool may_sleep) override {
    (may_sleep ? sleeping_polls : busy_polls)++;
    return dev_.KeyPending(may_sleep);
  }
  // Moves to the next value with each read and stays on the last one, so later reads cannot run
  // past the end.
  platform::InputEvent ReadInput() override {
    if (next_ + 1 < flags_.size()) ++next_;
    return dev_.ReadInput();
  }
  const platform::InputEvent* NextInput() override { return dev_.NextInput(); }
  std::uint8_t ShiftFlags() override { return flags_[next_]; }
  // With 0 here, Ctrl shows as left Ctrl and AltGr does not appear.
  std::uint8_t ExtendedShiftFlags() override { return 0; }
  int sleeping_polls = 0;
  int busy_polls = 0;

 private:
  platform::VirtualDevices& dev_;
  std::vector<std::uint8_t> flags_;
  std::size_t next_ = 0;
};

// Puts the given keyboard into the second slot and keeps the virtual machine for the other
// devices. The keyboard is passed by address, so it must live through the run that follows.
void InstallKeyboard(platform::VirtualDevices& dev, platform::Keyboard& keyboard) {
  platform::Install(platform::Devices{&dev, &keyboard, &dev, &dev, &dev, &dev, &dev});
}

TEST_F(KeyboardViewerTest, AShorterShiftLineBlanksTheRestOfTheLongerOne) {
  // Before the menu key, in the viewer, after a key: Alt, Ctrl and Shift, then Shift alone.
  ChangingFlags keyboard(dev, {0x00, 0x0E, 0x42});
  InstallKeyboard(dev, keyboard);
  // Reading F7 moves the flags to 0x0E, which shows "Alt L.Strg L.Shift"; reading the letter moves
  // them to 0x42, left Shift and Caps. Line expects blanks behind L.Shift, where the rest of the
  // longer text would otherwise remain.
  Press({0x1E61});
  EXPECT_EQ(TextAt(Col(25), Row(12), 31), Line("L.Shift"));
  EXPECT_EQ(TextAt(Col(25), Row(14), 5), " Ein ");
}

TEST_F(KeyboardViewerTest, WaitingWithoutChangesLetsTheKeyTestSleep) {
  // With a single value in the list the status bytes stay the same, so no change interrupts the
  // wait.
  ChangingFlags keyboard(dev, {0x00});
  InstallKeyboard(dev, keyboard);
  dev.PushKey(keys::kF7);
  dev.PushWait(5000);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  EXPECT_GE(keyboard.sleeping_polls, 100) << "five seconds of 50 ms slices";
  EXPECT_LE(keyboard.busy_polls, 20) << "only polls right after drawing are busy";
}

}  // namespace
}  // namespace zifra::chartools
