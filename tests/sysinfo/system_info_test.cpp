/*
 * Checks the system information screen against a simulated machine. A test first changes facts in
 * machine or the clock and keys in dev, then runs ShowSystemInfo and compares single cells of the
 * text screen. The facts must be in place before the run, since the tool asks for them while it
 * builds the screen. Positions are given relative to the inside of the main window and turned into
 * screen positions by At and AttributeAt.
 */
#include "sysinfo/system_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "support/bios_keys.h"
#include "sysinfo_screen.h"
#include "toolkit/text.h"

namespace zifra::sysinfo {
namespace {

using test::AttrAt;
using test::TextAt;

class SystemInfoTest : public SysinfoScreenTest {
 protected:
  // Cells of the main window's inside, which starts at column 2, row 3.
  static std::string At(int column, int row, int length) {
    // Positions inside count from 1, so At(4, 3, n) reads from screen column 5, row 5.
    return TextAt(column + 1, row + 2, length);
  }
  static std::uint8_t AttributeAt(int column, int row) { return AttrAt(column + 1, row + 2); }
  static std::string Padded(const std::string& text, int width) {
    // The text must not be longer than width: the unsigned subtraction would wrap round to a huge
    // count and the string constructor would throw. Padded("AT", 16) gives 14 blanks and the two
    // letters.
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
  }
};

TEST_F(SystemInfoTest, LabelsAndValuesInTheirBoxes) {
  OpenTool(ShowSystemInfo);
  EXPECT_NE(test::ScreenRow(2).find("╡ Systeminformationen ╞"), std::string::npos);
  EXPECT_EQ(At(4, 3, 18), "Computertyp      :");
  EXPECT_EQ(At(45, 7, 14), "^C Prüfung   :");
  EXPECT_EQ(At(4, 15, 21), "Gesamt (Akt.Laufw.) :");
  EXPECT_EQ(At(4, 17, 21), "Frei (Akt.Laufw.)   :");
  EXPECT_EQ(At(4, 18, 21), "Belegt zu           :");
  EXPECT_EQ(At(23, 3, 17), Padded("AT", 16) + " ");
  // Only the part before the point is padded, so the point keeps its column whatever the number;
  // 14 cells and ".22 " make 18.
  EXPECT_EQ(At(23, 4, 18), Padded("6", 14) + ".22 ");
  // The mode number takes four cells in front, and the text is right-aligned in the remaining 13
  // of the 17.
  EXPECT_EQ(At(23, 5, 17), " 3: " + Padded("80*25 Farbe ", 13));
  EXPECT_EQ(At(23, 6, 17), Padded("0", 16) + " ");
  EXPECT_EQ(At(23, 8, 17), Padded("Ja (2)", 16) + " ");
  EXPECT_EQ(At(23, 9, 17), Padded("Nein", 16) + " ");
  EXPECT_EQ(At(23, 10, 17), Padded("06/15/92", 16) + " ");
  EXPECT_EQ(At(60, 3, 16), Padded("Intel i80486", 15) + " ");
  EXPECT_EQ(At(60, 4, 16), Padded("Integriert", 15) + " ");
  EXPECT_EQ(At(60, 5, 16), Padded("Farbig", 15) + " ");
  EXPECT_EQ(At(60, 6, 16), Padded("Aus", 15) + " ");
  EXPECT_EQ(At(60, 9, 16), Padded("Di, 22.12.2026", 15) + " ");
  EXPECT_EQ(At(26, 13, 14), Padded("1", 13) + " ");
  EXPECT_EQ(At(26, 14, 14), Padded("1", 13) + " ");
  EXPECT_EQ(At(62, 12, 14), Padded("A:C:", 13) + " ");
  EXPECT_EQ(At(62, 13, 14), Padded("E:", 13) + " ");
  EXPECT_EQ(At(62, 14, 14), Padded("Ja", 13) + " ");
  EXPECT_EQ(At(62, 15, 14), Padded("Ja", 13) + " ");
  EXPECT_EQ(At(62, 16, 14), Padded("Nein", 13) + " ");
  EXPECT_NE(test::ScreenRow(21).find("[    OK    ]"), std::string::npos);
  const shared::ColorScheme& scheme = shared::Scheme();
  // One cell stands for each colour pair: a label, a value, and the frame to the left of the
  // label.
  EXPECT_EQ(AttributeAt(4, 3), scheme.TextBg * 16 + scheme.TextFg);
  EXPECT_EQ(AttributeAt(23, 3), scheme.ContentBg * 16 + scheme.ContentFg);
  EXPECT_EQ(AttributeAt(2, 3), scheme.WindowBg * 16 + scheme.AccentFg);
  EXPECT_EQ(At(2, 2, 1), "┌");
  EXPECT_EQ(At(77, 17, 1), "┘");
}

// Sizes are in bytes, the total first and then the free space. Total and free are cut down to
// whole KB and the used figure is their difference: 4,000,000 gives 3906, 1,000,000 gives 976, and
// 3906 - 976 is 2930, although 3,000,000 bytes alone would be cut to 2929. The 8 TB case needs KB
// figures beyond 32 bits. A size of zero is shown like an invalid drive, with 0.0 percent.
TEST_F(SystemInfoTest, DriveFigures) {
  struct Case {
    const char* what;
    std::optional<platform::DriveSpace> space;
    std::string label, total, used, free, percent;
  } cases[] = {
      {"a small drive", platform::DriveSpace{4'000'000, 1'000'000}, "(Akt.Laufw.)", "3906", "2930",
       "976", "75.0"},
      {"an invalid drive", std::nullopt, "(Fehler)   ", "0", "0", "0", "0.0"},
      {"a drive of no size", platform::DriveSpace{0, 0}, "(Fehler)   ", "0", "0", "0", "0.0"},
      {"8 TB", platform::DriveSpace{8'000'000'000'000, 3'000'000'000'000}, "(Akt.Laufw.)",
       "7812500000", "4882812500", "2929687500", "62.5"},
      {"full", platform::DriveSpace{1'048'576, 0}, "(Akt.Laufw.)", "1024", "1024", "0", "100.0"},
  };
  for (const Case& c : cases) {
    machine.drive_space = c.space;
    OpenTool(ShowSystemInfo);
    // The 9 counts "Belegt " and " :", so 21 cells are compared for the usual label and 20 for the
    // error label.
    EXPECT_EQ(At(4, 16, static_cast<int>(c.label.size()) + 9), "Belegt " + c.label + " :")
        << c.what;
    EXPECT_EQ(At(26, 15, 14), Padded(c.total, 10) + " KB ") << c.what;
    EXPECT_EQ(At(26, 16, 14), Padded(c.used, 10) + " KB ") << c.what;
    EXPECT_EQ(At(26, 17, 14), Padded(c.free, 10) + " KB ") << c.what;
    EXPECT_EQ(At(26, 18, 14), Padded(c.percent, 11) + " % ") << c.what;
  }
}

// Bit 0 stands for A:, and each drive takes two cells. From column 62 there are 17 cells to the
// window's edge: eight drives and the closing blank just fit, while ten drives need 20 cells and a
// blank, so the last four go to column 1 of the next row.
TEST_F(SystemInfoTest, LongDriveListsRunOverTheBoxAndWrap) {
  machine.valid_drives = 0xFF;  // A: to H:
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(At(62, 12, 17), "A:B:C:D:E:F:G:H: ");
  machine.valid_drives = 0x3FF;  // A: to J:
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(At(62, 12, 17), "A:B:C:D:E:F:G:H:I");
  EXPECT_EQ(At(1, 13, 4), ":J: ");
}

// The report takes the place of the value and ends its line, so the value itself lands at column 1
// of the row below. This happens twice, for row 3 and for row 4.
TEST_F(SystemInfoTest, UnknownProcessorReportsAtTheValueAndWritesBelow) {
  machine.processor.flags_testable = false;
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(At(60, 3, 18), "(Unbekannt CPU FF)");
  EXPECT_EQ(At(60, 4, 18), "(Unbekannt CPU FF)");
  // The processor's value is empty here, yet its 15 cells and the closing blank are still written.
  // The colour check at the end shows that these blanks were really drawn.
  EXPECT_EQ(At(1, 4, 16), std::string(16, ' '));
  EXPECT_EQ(At(1, 5, 16), Padded("80387", 15) + " ");
  const shared::ColorScheme& scheme = shared::Scheme();
  EXPECT_EQ(AttributeAt(1, 4), scheme.ContentBg * 16 + scheme.ContentFg);
}

TEST_F(SystemInfoTest, MonochromeDisplay) {
  dev.SetMonochrome(true);
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(At(60, 5, 16), Padded("Zweifarbig", 15) + " ");
  EXPECT_EQ(At(23, 5, 17), " 7: " + Padded("80*25 S/W ", 13));
}

// The wait is queued before the run and passes while the screen is open: four seconds after
// 23:59:58 it is 00:00:02 of the next day, so the clock, the date and the weekday must all be
// drawn anew.
TEST_F(SystemInfoTest, ClockAndDateRunPastMidnight) {
  dev.SetTime(platform::LocalTime{2024, 12, 22, 23, 59, 58, 0, 0});
  dev.PushWait(4000);
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(At(60, 8, 16), Padded(toolkit::TimeString(), 15) + " ");
  // The cut after 14 cells drops the last digit of the seconds, so the check does not depend on
  // the exact second.
  EXPECT_EQ(At(60, 8, 16).substr(0, 14), Padded("00:00:0", 14));
  EXPECT_EQ(At(60, 9, 16), Padded("Mo, 23.12.2024", 15) + " ");
}

TEST_F(SystemInfoTest, StartsWithTheDateOfTheMoment) {
  dev.SetTime(platform::LocalTime{2024, 12, 22, 23, 59, 0, 0, 0});
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(At(60, 9, 16), Padded("So, 22.12.2024", 15) + " ");
}

// The callback runs in the middle of ShowSystemInfo, each time the machine is asked something, and
// so sees the progress window, which is gone from the finished screen.
TEST_F(SystemInfoTest, ProgressWindowWhileDosMouseAndDrivesAreAsked) {
  std::vector<std::string> questions;
  std::vector<std::string> status_rows;
  machine.on_question = [&](std::string_view question) {
    questions.emplace_back(question);
    // The status text is of interest only up to the drive questions; the two processor questions
    // come after them.
    if (question != "processor") status_rows.push_back(TextAt(26, 14, 13));
    if (question == "mouse") {
      EXPECT_EQ(TextAt(26, 13, 16), "Durchsuche auf :");
    }
  };
  OpenTool(ShowSystemInfo);
  EXPECT_EQ(questions, (std::vector<std::string>{"mouse", "hard disks", "drive space", "processor",
                                                 "processor"}));
  // Each status text is written over the longer one before it.
  EXPECT_EQ(status_rows,
            (std::vector<std::string>{"Mausdaten....", "Laufwerke....", "Laufwerke...."}));
}

// RunTool is used here because the tool has to return by itself. The key must be used up, or the
// caller would take it as its own input.
TEST_F(SystemInfoTest, AnyKeyEndsTheScreenAndIsDiscarded) {
  for (std::uint16_t key : {test::keys::kEsc, test::keys::kDown, std::uint16_t{0x1E61}}) {
    dev.PushKey(key);
    EXPECT_EQ(RunTool(ShowSystemInfo), test::RunEnd::kReturned) << std::hex << key;
    EXPECT_EQ(dev.KeysLeft(), 0u);
    EXPECT_FALSE(platform::KeyPressed()) << std::hex << key;
  }
}

}  // namespace
}  // namespace zifra::sysinfo
