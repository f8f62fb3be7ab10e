/*
 * Sets up XMS and EMS drivers in the virtual machine, opens the memory report and compares the
 * rows read back from the screen. The report has no fixed layout: a missing driver or a failed
 * call drops or lengthens lines, and what follows moves up or down. The tests therefore compare
 * runs of rows or search the whole report for a line. The last test writes version numbers to the
 * console without the report.
 */
#include "sysinfo/memory_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "sysinfo_screen.h"

namespace zifra::sysinfo {
namespace {

class MemoryInfoTest : public SysinfoScreenTest {
 protected:
  void SetUp() override {
    SysinfoScreenTest::SetUp();
    // Free memory is counted from this segment: 1234h * 16 = 74560 bytes, and 655360 - 74560 =
    // 580800, the 567KB of the full report.
    machine.program_segment = 0x1234;
  }

  void InstallEms(const std::string& name) {
    // The driver is found through the segment of interrupt vector 67h, with its name at offset 10
    // of that segment.
    machine.vectors[0x67] = 0xE0000000;  // E000:0000
    dev.SetMemory(0xE000, 10, name);
  }

  // The rows of the window's inside (columns 10 to 70, rows 4 to 22), blanks cut on the right.
  static std::vector<std::string> Rows(int first, int last) {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) {
      std::string text = test::TextAt(10, row + 3, 61);
      // For a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, which leaves an
      // empty string.
      rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return rows;
  }

  // Characters of a UTF-8 text.
  static std::size_t Glyphs(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts once
    // whatever its length.
    for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) == 0x80 ? 0 : 1;
    return count;
  }

  static std::string Labelled(const std::string& label, const std::string& value) {
    // The padding goes by glyphs, as bytes would shift the colon: " Größter verfügbarer Block" is
    // 26 glyphs but 29 bytes, and needs 16 blanks. A label may not exceed 42 glyphs, or the
    // subtraction wraps.
    return label + std::string(42 - Glyphs(label), ' ') + ": " + value;
  }
};

using Lines = std::vector<std::string>;

TEST_F(MemoryInfoTest, FullReportWithXmsAndEmsFillsRowsTwoToSixteen) {
  InstallEms("EMMXXXX0");
  // The EMS version has one digit in each half of the byte: 40h is 4.0.
  machine.ems.version = 0x40;
  OpenTool(ShowMemoryInfo);
  EXPECT_EQ(Rows(1, 17),
            (Lines{"", " Gesamter konventioneller Speicher (Byte) : 655360 (640KB)",
                   " Freier konventioneller Speicher (Byte)   : 580800 (567KB)",
                   Labelled(" XMS", "Ja"), Labelled(" XMS Version", "3.00"),
                   Labelled(" XMM Version", "3.50"), Labelled(" HMA", "Ja"),
                   Labelled(" A20 wird", "genutzt"), Labelled(" Freier XMS Speicher", "31000KB"),
                   Labelled(" Größter verfügbarer Block", "30000KB"), Labelled(" EMS", "Ja"),
                   Labelled(" Treiber", "EMMXXXX0"), Labelled(" Status", "Aktiv"),
                   Labelled(" EMM Version", "4.0"), Labelled(" Gesamter EMS Speicher", "16384KB"),
                   Labelled(" Verfügbar", "8192KB"), ""}));
  EXPECT_NE(test::ScreenRow(21).find("[    OK    ]"), std::string::npos);
  EXPECT_NE(test::ScreenRow(3).find("╡ Speicherinformatioen ╞"), std::string::npos);
}

TEST_F(MemoryInfoTest, WithoutDriversEachSectionIsOneLine) {
  machine.xms.installation_check = 0x00;
  OpenTool(ShowMemoryInfo);
  // A missing driver leaves a single line, so the EMS line follows directly on the XMS line.
  EXPECT_EQ(Rows(4, 6), (Lines{Labelled(" XMS", "Nein"), Labelled(" EMS", "Nein"), ""}));
}

TEST_F(MemoryInfoTest, XmsFailures) {
  struct Case {
    const char* what;
    platform::VirtualXms xms;
    Lines rows;
    // The start of a line that must not appear in the report; empty when the case has none.
    std::string absent = "";
  };
  platform::VirtualXms no_version;
  no_version.version = 0;
  platform::VirtualXms a20_not_used;
  a20_not_used.a20_ax = 0;
  platform::VirtualXms a20_failed;
  // AX = 0 alone means that A20 is not in use; with an error code in BL as well it is a failure.
  a20_failed.a20_ax = 0;
  a20_failed.a20_bl = 0x80;
  platform::VirtualXms a20_odd;
  a20_odd.a20_ax = 2;
  platform::VirtualXms free_failed;
  free_failed.largest_kb = 0;
  free_failed.free_bl = 0x81;
  platform::VirtualXms all_allocated;
  // No free memory comes with an error code too, but A0h is shown as 0KB, whereas 81h above is
  // shown as an error and drops the line for the largest block.
  all_allocated.largest_kb = all_allocated.free_kb = 0;
  all_allocated.free_bl = 0xA0;
  Case cases[] = {
      {"no version",
       no_version,
       {Labelled(" XMS Version", "Fehler"), Labelled(" A20 wird", "genutzt")},
       " XMM Version"},
      {"A20 off", a20_not_used, {Labelled(" A20 wird", "nicht genutzt")}},
      {"A20 failed", a20_failed, {Labelled(" A20 wird", "FEHLER")}},
      {"A20 odd", a20_odd, {Labelled(" A20 wird", "Nicht Erkannt")}},
      {"free failed",
       free_failed,
       {Labelled(" Freier XMS Speicher", "Fehler"), Labelled(" EMS", "Nein")},
       " Größter"},
      {"all allocated",
       all_allocated,
       {Labelled(" Freier XMS Speicher", "0KB"), Labelled(" Größter verfügbarer Block", "0KB")}},
  };
  for (const Case& c : cases) {
    machine.xms = c.xms;
    OpenTool(ShowMemoryInfo);
    // The search covers all 19 inside rows, since a dropped line changes the row of those after
    // it.
    Lines report = Rows(1, 19);
    for (const std::string& line : c.rows) {
      EXPECT_NE(std::find(report.begin(), report.end(), line), report.end())
          << c.what << ": " << line << "\n"
          << test::ScreenDump();
    }
    if (c.absent.empty()) continue;
    for (const std::string& line : report) EXPECT_FALSE(line.starts_with(c.absent)) << c.what;
  }
}

TEST_F(MemoryInfoTest, EmsDriverWithAnotherNameIsUnknown) {
  // The literal is split because a hex escape takes in as many hex digits as follow: \x7F and 0 in
  // one piece would be a single escape. The unprintable bytes are shown as dots.
  InstallEms(
      "EMM\x01\x1F"
      "X\x7F"
      "0");
  OpenTool(ShowMemoryInfo);
  EXPECT_EQ(Rows(11, 14),
            (Lines{Labelled(" EMS", "Ja"), Labelled(" Treiber", "EMM..X.0"), " Unbekannt", ""}));
}

TEST_F(MemoryInfoTest, EmsErrorsReplaceTheValue) {
  InstallEms("EMMXXXX0");
  machine.ems.status = 0x80;
  machine.ems.version_status = 0x84;
  machine.ems.version = 0x32;
  // The value starts 44 cells into a row of 61, which leaves 17, just enough for "Expanded Memory
  // F". Each of the two errors thus costs an extra row and pushes the last line down to the
  // button. Neither error ends the report.
  OpenTool(ShowMemoryInfo);
  // The error text is longer than the rest of the row and goes on in the next one.
  EXPECT_EQ(Rows(13, 17), (Lines{Labelled(" Status", "Expanded Memory F"), "ehler (80h)",
                                 Labelled(" EMM Version", "Expanded Memory F"), "ehler (84h)",
                                 Labelled(" Gesamter EMS Speicher", "16384KB")}));
  // The last line lies under the OK button, which the report does not make room for.
  EXPECT_EQ(test::TextAt(52, 21, 9), ": 8192KB ");
}

TEST_F(MemoryInfoTest, FailedPageCountEndsTheReport) {
  InstallEms("EMMXXXX0");
  machine.ems.version = 0x32;
  // Unlike a failed status or version, a failed page count has no available amount after it.
  machine.ems.pages_status = 0x81;
  OpenTool(ShowMemoryInfo);
  EXPECT_EQ(Rows(14, 17),
            (Lines{Labelled(" EMM Version", "3.2"),
                   Labelled(" Gesamter EMS Speicher", "Expanded Memory F"), "ehler (81h)", ""}));
}

TEST_F(MemoryInfoTest, BcdVersions) {
  struct Case {
    std::uint16_t version;
    const char* text;
  } cases[] = {
      {0x0300, "3.00"}, {0x0350, "3.50"}, {0x1234, "12.34"}, {0x0FFF, "?.??"}, {0x0A0B, ":.0;"}};
  for (const Case& c : cases) {
    // Clearing also brings the cursor home, where the text is read back. The six cells compared
    // include the blanks after it, so leftovers would show.
    platform::console::ClearWindow();
    // Each half byte is added to the character 0 without a check for digits, so Ah gives a colon,
    // Bh a semicolon and Fh a question mark. A leading zero is dropped: 0300h is 3.00, 1234h is
    // 12.34.
    WriteBcdVersion(c.version);
    EXPECT_EQ(test::TextAt(1, 1, 6), c.text + std::string(6 - std::string(c.text).size(), ' '))
        << std::hex << c.version;
  }
}

}  // namespace
}  // namespace zifra::sysinfo
