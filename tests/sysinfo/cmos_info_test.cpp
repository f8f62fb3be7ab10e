/*
 * Writes single CMOS registers of the virtual machine and checks the texts derived from them. Most
 * tests call the query functions directly; the last two open the whole screen and read the value
 * column back from its cells. A register has to be written before the query or the drawing that
 * depends on it.
 */
#include "sysinfo/cmos_info.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "shared/color_scheme.h"
#include "sysinfo/cmos_queries.h"
#include "sysinfo_screen.h"

namespace zifra::sysinfo {
namespace {

using test::TextAt;

class CmosInfoTest : public SysinfoScreenTest {
 protected:
  void Set(std::uint8_t reg, std::uint8_t value) { machine.cmos[reg] = value; }
  // Absolute cells of the window's inside, which starts at column 18, row 4.
  static std::string ValueAt(int row) { return TextAt(39, row + 3, 21); }
};

TEST_F(CmosInfoTest, FloppyTypes) {
  struct Case {
    std::uint8_t reg;
    std::string a, b;
  } cases[] = {
      {0x40, "3½\" 1.44 MB"_cp, "Keines"},
      {0x57, "3½\" 2.88 MB"_cp, "Unbek. ->07"},
      {0x12, "5¼\" 360 KB"_cp, "5¼\" 1.2 MB"_cp},
      {0x3F, "3½\" 720 KB"_cp, "Unbek. ->0F"},
      {0x60, "Unbek. ->06", "Keines"},
  };
  // The high half of register 10h is drive A, the low half drive B. 57h gives A the code 5 (2.88
  // MB) and B the code 7, which has no name and is shown as a number.
  for (const Case& c : cases) {
    Set(0x10, c.reg);
    EXPECT_EQ(FloppyTypeText(FloppyDrive::kA), c.a) << std::hex << int{c.reg};
    EXPECT_EQ(FloppyTypeText(FloppyDrive::kB), c.b) << std::hex << int{c.reg};
  }
}

TEST_F(CmosInfoTest, HardDiskTypesWithTheirExtendedRegisters) {
  struct Case {
    std::uint8_t types, disk0_extended, disk1_extended;
    const char* disk0;
    const char* disk1;
  } cases[] = {
      {0xF0, 0x2F, 0x00, "Typ 47", "Keine"},
      {0x0F, 0x00, 0x00, "Keine", "Keine"},
      {0x2F, 0x00, 0x2E, "Typ 2", "Typ 46"},
      {0xFF, 0xFF, 0x01, "Typ 255", "Typ 1"},
  };
  // Register 12h holds disk 0 in its high half and disk 1 in its low half. The value Fh there
  // refers to the extended register, 19h or 1Ah: F0h with 2Fh in 19h is type 47. An extended value
  // of zero still means no disk.
  for (const Case& c : cases) {
    Set(0x12, c.types);
    Set(0x19, c.disk0_extended);
    Set(0x1A, c.disk1_extended);
    EXPECT_EQ(HardDiskTypeText(HardDisk::kDisk0), c.disk0) << std::hex << int{c.types};
    EXPECT_EQ(HardDiskTypeText(HardDisk::kDisk1), c.disk1) << std::hex << int{c.types};
  }
}

TEST_F(CmosInfoTest, ChecksumIsASixteenBitSumOfRegisters10hTo2Dh) {
  // FFh + 24h = 0123h, stored with its high byte in 2Eh and its low byte in 2Fh.
  Set(0x10, 0xFF);
  Set(0x2D, 0x24);  // 0123h: more than a byte holds
  Set(0x2E, 0x01);
  Set(0x2F, 0x23);
  EXPECT_EQ(CmosChecksumText(), "OK");
  Set(0x2F, 0x24);
  EXPECT_EQ(CmosChecksumText(), "Fehlerhaft !");
  // Registers outside the range do not count.
  Set(0x2F, 0x23);
  Set(0x0F, 0x11);
  Set(0x30, 0x22);
  EXPECT_EQ(CmosChecksumText(), "OK");
}

TEST_F(CmosInfoTest, MemoryAndEquipment) {
  // Both sizes are stored low byte first: 0280h is 640 and 3C00h is 15360. The number is padded to
  // five places.
  Set(0x15, 0x80);
  Set(0x16, 0x02);
  Set(0x17, 0x00);
  Set(0x18, 0x3C);
  EXPECT_EQ(CmosMemoryText(MemoryKind::kBase), "  640 KB");
  EXPECT_EQ(CmosMemoryText(MemoryKind::kExtended), "15360 KB");
  const char* videos[] = {"EGA/VGA", "CGA 40", "CGA 80", "Mono"};
  for (int bits = 0; bits < 4; ++bits) {
    // Bits 4-5 choose the video text; 0Dh fills the lower bits but leaves bit 1, the
    // coprocessor's, clear.
    Set(0x14, static_cast<std::uint8_t>(bits << 4 | 0x0D));
    EXPECT_EQ(CmosVideoText(), videos[bits]);
  }
  Set(0x14, 0x0F);
  EXPECT_EQ(CmosVideoText(), "EGA/VGA");
  EXPECT_TRUE(CmosCoprocessorFlag());
  // Every bit but bit 1 is set, so no other bit may count as the coprocessor.
  Set(0x14, 0xFD);
  EXPECT_FALSE(CmosCoprocessorFlag());
}

TEST_F(CmosInfoTest, ScreenShowsEveryRowRightAligned) {
  Set(0x10, 0x40);
  Set(0x12, 0xF0);
  Set(0x19, 0x2F);
  Set(0x14, 0x0F);
  Set(0x15, 0x80);
  Set(0x16, 0x02);
  Set(0x18, 0x3C);
  // The registers set above add up to 022Ch, while 2Eh and 2Fh are left alone, hence the bad
  // checksum in row 15.
  OpenTool(ShowCmosInfo);
  EXPECT_NE(test::ScreenRow(3).find("╡ CMOS Informationen ╞"), std::string::npos);
  EXPECT_EQ(TextAt(21, 6, 17), "Video Typ       :");
  EXPECT_EQ(TextAt(21, 18, 17), "CMOS Checksumme :");
  EXPECT_EQ(ValueAt(3), "             EGA/VGA ");
  EXPECT_EQ(ValueAt(4), "                  Ja ");
  EXPECT_EQ(ValueAt(6), "         3½\" 1.44 MB ");
  EXPECT_EQ(ValueAt(7), "              Keines ");
  EXPECT_EQ(ValueAt(9), "              Typ 47 ");
  EXPECT_EQ(ValueAt(10), "               Keine ");
  EXPECT_EQ(ValueAt(12), "              640 KB ");
  EXPECT_EQ(ValueAt(13), "            15360 KB ");
  EXPECT_EQ(ValueAt(15), "        Fehlerhaft ! ");
  EXPECT_EQ(ValueAt(5), std::string(21, ' '));
  const shared::ColorScheme& scheme = shared::Scheme();
  EXPECT_EQ(test::AttrAt(39, 6), scheme.ContentBg * 16 + scheme.ContentFg);
  EXPECT_EQ(test::AttrAt(21, 6), scheme.TextBg * 16 + scheme.TextFg);
  EXPECT_EQ(test::AttrAt(19, 6), scheme.WindowBg * 16 + scheme.AccentFg);  // box frame
}

TEST_F(CmosInfoTest, WithoutCmosEveryTextIsUnknownAndTheCoprocessorNo) {
  machine.cmos_present = false;
  Set(0x14, 0x02);  // would say a coprocessor is there
  OpenTool(ShowCmosInfo);
  for (int row : {3, 6, 7, 9, 10, 12, 13, 15}) {
    EXPECT_EQ(ValueAt(row), "    CMOS UNBEKANNT ! ") << row;
  }
  // This row has no third answer: without CMOS it says no, although bit 1 of register 14h is set.
  EXPECT_EQ(ValueAt(4), "                Nein ");
}

}  // namespace
}  // namespace zifra::sysinfo
