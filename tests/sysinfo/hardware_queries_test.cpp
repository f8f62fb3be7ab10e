/*
 * Sets facts of the virtual machine, such as the equipment word, the drives, the game port and the
 * keyboard flags, and checks what the hardware queries make of them. No screen is drawn: the tests
 * compare returned numbers, flags and texts, mostly at the edges of their ranges and where a
 * service gives no answer.
 */
#include "sysinfo/hardware_queries.h"

#include <gtest/gtest.h>

#include "support/program_test.h"

namespace zifra::sysinfo {
namespace {

class HardwareQueriesTest : public test::ProgramTest {
 protected:
  // An alias into dev: a fact changed here is changed for the devices the queries ask.
  platform::VirtualMachineFacts& machine = dev.machine;
};

TEST_F(HardwareQueriesTest, ModelByteFCIsAnAtEveryOtherAPc) {
  struct Case {
    const char* model;
    const char* type;
  } cases[] = {{"\xFC", "AT"}, {"\xF8", "PC"}, {"\xFE", "PC"}, {"\xFD", "PC"}};
  for (const Case& c : cases) {
    // The model byte lies at F000:FFFE. The mask in the failure text keeps a signed char from
    // printing as a negative number.
    dev.SetMemory(0xF000, 0xFFFE, c.model);
    EXPECT_EQ(ComputerTypeText(), c.type) << static_cast<int>(c.model[0] & 0xFF);
  }
}

TEST_F(HardwareQueriesTest, BiosDateIsTheEightBytesUnchanged) {
  EXPECT_EQ(BiosDateText(), "06/15/92");
  // Control characters and FFh come back as they are; the date is not passed through
  // PrintableChar.
  dev.SetMemory(0xF000, 0xFFF5, std::string("1\x01\x07 \xFF/9X", 8));
  EXPECT_EQ(BiosDateText(), std::string("1\x01\x07 \xFF/9X", 8));
}

TEST_F(HardwareQueriesTest, EquipmentWordCounts) {
  struct Case {
    std::uint16_t word;
    int floppies, serial, parallel;
  } cases[] = {
      {0x0000, 1, 0, 0},  // bits 6-7 = 00b: one drive, bit 0 clear
      {0x0001, 1, 0, 0},  // and with bit 0 set
      {0x0800, 1, 4, 0},  // bits 9-11 = 100b
      {0x0E00, 1, 7, 0}, {0x00C1, 4, 0, 0}, {0x4041, 2, 0, 1}, {0xC000, 1, 0, 3},
  };
  // Drives are bits 6-7 plus one, serial ports bits 9-11, parallel ports bits 14-15. 4041h has 01b
  // in bits 6-7 and in bits 14-15: two drives and one parallel port. Bit 0 does not change the
  // drive count.
  for (const Case& c : cases) {
    machine.equipment = c.word;
    EXPECT_EQ(FloppyDriveCount(), c.floppies) << std::hex << c.word;
    EXPECT_EQ(SerialPortCount(), c.serial) << std::hex << c.word;
    EXPECT_EQ(ParallelPortCount(), c.parallel) << std::hex << c.word;
  }
}

TEST_F(HardwareQueriesTest, HardDisksAreDlUnlessTheServiceLeftIt) {
  machine.hard_disks = 2;
  EXPECT_EQ(HardDiskCount(), 2);
  // A service that does not answer counts as no disks, not as an error.
  machine.hard_disks = std::nullopt;
  EXPECT_EQ(HardDiskCount(), 0);
  machine.hard_disks = 0x80;  // indistinguishable from no answer
  EXPECT_EQ(HardDiskCount(), 0);
}

TEST_F(HardwareQueriesTest, MouseTextNamesTheButtons) {
  machine.mouse_buttons = 3;
  EXPECT_EQ(MouseText(), "Ja (3)");
  machine.mouse_buttons = std::nullopt;
  EXPECT_EQ(MouseText(), "Nein (0)");
}

TEST_F(HardwareQueriesTest, JoystickWithoutOneCostsAllReadsEachTime) {
  EXPECT_FALSE(JoystickPresent());
  EXPECT_EQ(machine.game_port_reads, 2048);
  EXPECT_FALSE(JoystickPresent());
  // Each call writes to the port once, and the writes add up over both calls. The read count does
  // not: it stands for the latest call.
  EXPECT_EQ(machine.game_port_writes, 2);
  EXPECT_EQ(machine.game_port_reads, 2048);
}

TEST_F(HardwareQueriesTest, JoystickIsFoundWhenItsTimersRunOut) {
  machine.joystick = true;
  // With 2047 reads needed, the last of the 2048 reads still sees the timers run out; one more and
  // the joystick is missed.
  machine.joystick_timer_reads = 2047;
  EXPECT_TRUE(JoystickPresent());
  EXPECT_EQ(machine.game_port_reads, 2048);
  machine.joystick_timer_reads = 2048;  // too slow for the reads
  EXPECT_FALSE(JoystickPresent());
}

TEST_F(HardwareQueriesTest, LastDriveLetter) {
  machine.last_drive = 26;
  EXPECT_EQ(LastDriveText(), "Z:");
  machine.last_drive = 5;
  EXPECT_EQ(LastDriveText(), "E:");
}

TEST_F(HardwareQueriesTest, LogicalDrivesStopAtTenAndKeepTheCurrentDrive) {
  // Twelve drives are valid, and the text ends after the tenth. The limit is on drives listed, not
  // on letters looked at: in the second mask bits 0, 2 and 25 are set, and Z: still appears.
  machine.valid_drives = 0xFFF;  // A: to L:
  machine.current_drive = 3;
  EXPECT_EQ(LogicalDrivesText(), "A:B:C:D:E:F:G:H:I:J:");
  EXPECT_EQ(machine.current_drive, 3);
  machine.valid_drives = 0b10000000000000000000000101;
  EXPECT_EQ(LogicalDrivesText(), "A:C:Z:");
}

TEST_F(HardwareQueriesTest, PrinterOnlineWhileBitSixIsClear) {
  // 90h and D0h differ in bit 6 alone.
  dev.printer_status = 0x90;
  EXPECT_TRUE(PrinterOnline());
  dev.printer_status = 0xD0;
  EXPECT_FALSE(PrinterOnline());
}

TEST_F(HardwareQueriesTest, ExtendedKeyboard) {
  dev.shift_flags = 0x5A;
  dev.extended_shift_flags = 0x10;
  EXPECT_TRUE(ExtendedKeyboardBios());
  EXPECT_TRUE(ExtendedKeyboardPresent());
  dev.extended_shift_flags = 0x00;
  EXPECT_TRUE(ExtendedKeyboardBios());
  EXPECT_FALSE(ExtendedKeyboardPresent());
  // The flag is set again, but without the extended service it does not count, so both answers are
  // no.
  dev.extended_shift_flags = 0x10;
  machine.extended_keyboard_service = false;
  EXPECT_FALSE(ExtendedKeyboardBios());
  EXPECT_FALSE(ExtendedKeyboardPresent());
}

TEST_F(HardwareQueriesTest, DriveSpaceInvalidDriveIsMinusOne) {
  // Both sizes need more than 32 bits, so a narrower type on the way would show here.
  machine.drive_space = platform::DriveSpace{8'000'000'000'000, 3'000'000'000'000};
  DriveBytes large = CurrentDriveSpace();
  EXPECT_EQ(large.total, 8'000'000'000'000);
  EXPECT_EQ(large.free, 3'000'000'000'000);
  machine.drive_space = std::nullopt;
  DriveBytes invalid = CurrentDriveSpace();
  EXPECT_EQ(invalid.total, -1);
  EXPECT_EQ(invalid.free, -1);
}

TEST_F(HardwareQueriesTest, DosAnswers) {
  machine.dos_version = {5, 0};
  machine.verify = true;
  EXPECT_EQ(DosVersion().major, 5);
  EXPECT_EQ(DosVersion().minor, 0);
  EXPECT_EQ(VerifyFlag(), 1);
  EXPECT_EQ(BreakFlag(), 0);
  // The flags are the numbers 0 and 1; OnOffText turns them into the words.
  EXPECT_EQ(OnOffText(VerifyFlag()), "Ein");
  EXPECT_EQ(OnOffText(BreakFlag()), "Aus");
}

TEST_F(HardwareQueriesTest, PrintableCharsAre32To126) {
  EXPECT_EQ(PrintableChar(' '), ' ');
  EXPECT_EQ(PrintableChar('~'), '~');
  // 1Fh and 7Fh are the direct neighbours of the range. 8Eh is negative where char is signed and
  // must become a dot as well.
  EXPECT_EQ(PrintableChar('\x1F'), '.');
  EXPECT_EQ(PrintableChar('\x7F'), '.');
  EXPECT_EQ(PrintableChar('\x8E'), '.');
}

}  // namespace
}  // namespace zifra::sysinfo
