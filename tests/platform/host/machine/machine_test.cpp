/*
 * Checks the machine that the host presents to a DOS-like program: equipment word, BIOS and CMOS
 * bytes, drives, extended memory, processor traits and game port. Tests on FakeSysTree plant the
 * sys and dev entries they need under a temporary root, so their expected values are fixed. The
 * others run on the real computer and mostly compare the machine's answer with what the test
 * itself reads from the kernel.
 */
#include "platform/host/machine/machine.h"

#include <gtest/gtest.h>

#include <compare>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/host_test_support.h"
#include "platform/host/machine/kernel_texts.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// Stands in for the display that HostMachine takes as its first argument; it drops all output and
// reports a colour screen.
class FakeDisplay final : public Display {
 public:
  void Present(const ScreenBuffer&, const HardwareCursor&) override {}
  void PresentIfDue(const ScreenBuffer&, const HardwareCursor&) override {}
  void Bell() override {}
  bool IsMonochrome() const override { return false; }
  void Copy(std::string_view) override {}
};

TEST(HostMachineTest, EquipmentWordCarriesVideoModeAndDeviceCounts) {
  // Bits 4-5 give the video mode: 0x20 is colour with 80 columns, 0x30 monochrome. In the capped
  // case below, the counts 9, 12 and 5 become 4, 7 and 3: 0x0001 + 0x00C0 for the floppies,
  // 0x0E00, 0xC000 and the mode 0x0020 add up to 0xCEE1.
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{}, false), 0x0020);
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{}, true), 0x0030);
  // Two floppies: bit 0 and bits 6-7 = 01b; four serial ports: bits 9-11 = 100b; one parallel.
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{2, 4, 1}, false), 0x4861);
  // Bits 6-7 hold the floppy count less one, so a single drive sets bit 0 alone.
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{1, 0, 0}, true), 0x0031);
  // More than the bits hold is capped.
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{9, 12, 5}, false), 0xCEE1);
}

class FakeSysTree : public ::testing::Test {
 protected:
  // An ofstream creates no directories, so the parents come first. Making a file again replaces
  // its contents, which the CMOS test relies on.
  void Make(const std::string& path, const std::string& contents = "") {
    fs::path full = root_ / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full) << contents;
  }
  void MakeDirectory(const std::string& path) { fs::create_directories(root_ / path); }
  std::string Root() const { return root_.Path().string(); }

  test::TempDirectory root_;
};

TEST_F(FakeSysTree, CountsRealUartsParallelPortsAndFloppies) {
  // The type file holds the UART type, and 0 means none, so ttyS0 and ttyS2 make the two ports.
  Make("sys/class/tty/ttyS0/type", "4\n");
  Make("sys/class/tty/ttyS1/type", "0\n");  // no UART behind it
  Make("sys/class/tty/ttyS2/type", "4\n");
  MakeDirectory("sys/class/tty/tty1");
  MakeDirectory("sys/class/ppdev/parport0");
  MakeDirectory("sys/block/fd0");
  MakeDirectory("sys/block/sda");
  EquipmentCounts counts = CountEquipment(Root());
  EXPECT_EQ(counts.serial_ports, 2);
  EXPECT_EQ(counts.parallel_ports, 1);
  EXPECT_EQ(counts.floppy_drives, 1);
}

TEST_F(FakeSysTree, ParallelPortsFallBackToLpDevices) {
  // Nothing is listed under ppdev here. Only lp with a number counts, so lpx is left out.
  Make("dev/lp0");
  Make("dev/lp1");
  Make("dev/lpx");
  EXPECT_EQ(CountEquipment(Root()).parallel_ports, 2);
}

TEST_F(FakeSysTree, NothingListedCountsNothing) {
  EquipmentCounts counts = CountEquipment(Root());
  EXPECT_EQ(counts.serial_ports, 0);
  EXPECT_EQ(counts.parallel_ports, 0);
  EXPECT_EQ(counts.floppy_drives, 0);
}

TEST_F(FakeSysTree, HardDisksAreWholeDisksOnly) {
  for (const char* name :
       {"sda", "sdb", "nvme0n1", "vda", "loop0", "ram0", "zram0", "dm-0", "nbd0", "fd0", "sr0"}) {
    MakeDirectory(std::string("sys/block/") + name);
  }
  // sda, sdb, nvme0n1 and vda; the other seven are loop, memory, mapped, network, floppy or
  // optical devices.
  EXPECT_EQ(CountHardDisks(Root()), 4);
}

TEST_F(FakeSysTree, BiosDateAndModelByteComeFromDmi) {
  Make("sys/class/dmi/id/bios_date", "03/14/2024\n");
  FakeDisplay display;
  HostMachine machine(display, Root());
  std::string date;
  // The date fills the eight bytes F000:FFF5 to F000:FFFC, the model byte lies at F000:FFFE, and
  // the byte between them reads 0.
  for (std::uint16_t offset = 0xFFF5; offset < 0xFFFD; ++offset) {
    date += static_cast<char>(machine.MemoryByte(0xF000, offset));
  }
  EXPECT_EQ(date, "03/14/24");
  EXPECT_EQ(machine.MemoryByte(0xF000, 0xFFFE), 0xFC);
  EXPECT_EQ(machine.MemoryByte(0xF000, 0xFFFD), 0);
  // The offset of the date in another segment reads 0, so the segment counts too.
  EXPECT_EQ(machine.MemoryByte(0x0040, 0xFFF5), 0);
}

TEST_F(FakeSysTree, CmosRegistersComeFromNvramFromRegister0Eh) {
  FakeDisplay display;
  HostMachine machine(display, Root());
  EXPECT_FALSE(machine.CmosPresent());
  EXPECT_EQ(machine.ReadCmos(0x10), 0);
  // The device leaves out the 14 clock registers, so register r lies at offset r - 0x0E: 0x10 at 2
  // and 0x2F at 33. With 114 bytes it ends at register 0x7F.
  std::string nvram(114, '\0');
  nvram[0x10 - 0x0E] = '\x40';
  nvram[0x2F - 0x0E] = '\x23';
  Make("dev/nvram", nvram);
  // The same machine said no before the file was there, so presence must not be remembered from
  // the first look.
  EXPECT_TRUE(machine.CmosPresent());
  EXPECT_EQ(machine.ReadCmos(0x10), 0x40);
  EXPECT_EQ(machine.ReadCmos(0x2F), 0x23);
  EXPECT_EQ(machine.ReadCmos(0x0D), 0);      // a clock register, not in nvram
  Make("dev/nvram", std::string(10, '\0'));  // too short for the checksum
  // Ten bytes end at register 0x17, short of 0x2F.
  EXPECT_FALSE(machine.CmosPresent());
}

// On this machine, whatever it is.

TEST(HostMachineTest, DosVersionIsTheKernelRelease) {
  std::ifstream release_file("/proc/sys/kernel/osrelease");
  std::string release;
  std::getline(release_file, release);
  ASSERT_FALSE(release.empty());
  FakeDisplay display;
  HostMachine machine(display);
  DosVersionNumber version = machine.DosVersion();
  std::istringstream parts(release);
  int major = 0, minor = 0;
  char dot = 0;
  parts >> major >> dot >> minor;
  EXPECT_EQ(version.major, major);
  EXPECT_EQ(version.minor, minor);
}

TEST(HostMachineTest, CurrentDriveIsCWithTheSpaceOfTheCurrentDirectory) {
  FakeDisplay display;
  HostMachine machine(display);
  // Drives count from 0 for A:, so 2 is C:.
  EXPECT_EQ(machine.CurrentDrive(), 2);
  std::optional<DriveSpace> space = machine.CurrentDriveSpace();
  ASSERT_TRUE(space);
  fs::space_info info = fs::space(".");
  // Only the capacity is compared exactly, as the free space may change between the two reads.
  EXPECT_EQ(space->total_bytes, static_cast<std::int64_t>(info.capacity));
  EXPECT_LE(space->free_bytes, space->total_bytes);
  EXPECT_GE(machine.LastDrive(), 5);
  // An invalid drive cannot be selected; C: stays current.
  machine.SelectDrive(25 + 1);
  EXPECT_EQ(machine.CurrentDrive(), 2);
  bool has_floppy = fs::exists("/sys/block/fd0");
  machine.SelectDrive(0);
  EXPECT_EQ(machine.CurrentDrive(), has_floppy ? 0 : 2);
}

TEST(HostMachineTest, CmosIsPresentExactlyWhenNvramCanBeRead) {
  std::ifstream nvram("/dev/nvram", std::ios::binary);
  char byte = 0;
  // If the file did not open, the seek and the read fail as well and the chain gives false.
  // Reading a byte also catches a device that opens but gives no data.
  bool readable = static_cast<bool>(nvram.seekg(0x2F - 0x0E).read(&byte, 1));
  FakeDisplay display;
  HostMachine machine(display);
  EXPECT_EQ(machine.CmosPresent(), readable);
}

TEST(HostMachineTest, XmsReportsTheAvailableMemory) {
  FakeDisplay display;
  HostMachine machine(display);
  EXPECT_EQ(machine.XmsInstallationCheck(), 0x80);
  // The function number is in AH: 00h version, 07h state of the A20 line, 08h free memory, 09h
  // allocation, which this driver refuses.
  RegisterSet version{.ax = 0x0000};
  machine.CallXmsDriver(version);
  EXPECT_EQ(version.ax, 0x0300);
  EXPECT_EQ(version.dx, 1);
  RegisterSet a20{.ax = 0x0700, .bx = 0x1234};
  machine.CallXmsDriver(a20);
  EXPECT_EQ(a20.ax, 1);
  // BL takes the error code, 0 for success, while BH keeps its value: 0x1234 becomes 0x1200.
  EXPECT_EQ(a20.bx, 0x1200);
  std::ifstream meminfo("/proc/meminfo");
  std::string text((std::istreambuf_iterator<char>(meminfo)), std::istreambuf_iterator<char>());
  std::uint16_t expected = AvailableKb(text);
  RegisterSet free{.ax = 0x0800};
  machine.CallXmsDriver(free);
  // AX is the largest free block and DX the total; they agree because the memory is reported as
  // one block.
  EXPECT_EQ(free.ax, free.dx);
  // Available memory moves a little between two reads unless it is beyond 64 MB.
  EXPECT_NEAR(free.dx, expected, expected == 0xFFFF ? 0 : 4096);
  RegisterSet unknown{.ax = 0x0900};
  machine.CallXmsDriver(unknown);
  EXPECT_EQ(unknown.ax, 0);
  // Only BL is compared, as the error code 0x80, function not implemented, is a byte.
  EXPECT_EQ(unknown.bx & 0xFF, 0x80);
}

TEST(HostMachineTest, ProcessorTestsRunOnX86AndAreEmptyElsewhere) {
  FakeDisplay display;
  HostMachine machine(display);
  EXPECT_FALSE(machine.PrefetchQueueBytes());
#if defined(__x86_64__)
  EXPECT_EQ(machine.RepeatLosesPrefix(), false);
  // Processors after the 8086 use only the low five bits of a shift count, so 32 shifts by 0 and
  // 0xFF stays.
  EXPECT_EQ(machine.ShiftFFBy32(), 0xFF);
  EXPECT_EQ(machine.PushStoresDecrementedSp(), false);
  std::optional<std::uint32_t> flags = machine.Flags();
  ASSERT_TRUE(flags);
  constexpr std::uint32_t kAlignmentCheck = 1u << 18;
  // The alignment check flag can be changed from the 486 on, which is how programs tell it from a
  // 386. The machine has to put the old flags back afterwards.
  std::optional<std::uint32_t> toggled = machine.FlagsAfterWrite(*flags ^ kAlignmentCheck);
  ASSERT_TRUE(toggled);
  EXPECT_NE(*toggled & kAlignmentCheck, *flags & kAlignmentCheck);
  EXPECT_EQ(*machine.Flags() & kAlignmentCheck, *flags & kAlignmentCheck);  // restored
  std::optional<std::uint32_t> cleared = machine.FlagsAfterWrite(*flags & ~0xF000u);
  ASSERT_TRUE(cleared);
  // On an 8086 the top four bits would still read as ones after being cleared.
  EXPECT_NE(*cleared & 0xF000, 0xF000u);
  EXPECT_EQ(machine.FpuControlWordAfterInit(), 0x037F);
  // Negative infinity is below positive infinity here; early coprocessors treated the two as equal
  // by default.
  EXPECT_EQ(machine.FpuInfinityOrder(), std::partial_ordering::less);
#else
  EXPECT_FALSE(machine.RepeatLosesPrefix());
  EXPECT_FALSE(machine.Flags());
  EXPECT_EQ(machine.FpuControlWordAfterInit(), 0);
#endif
}

TEST(HostMachineTest, NoEmsDriverAndTheGamePortReadsOnesWithoutAJoystick) {
  FakeDisplay display;
  HostMachine machine(display);
  EXPECT_EQ(machine.InterruptVector(0x67), 0u);
  std::ifstream devices("/proc/bus/input/devices");
  std::string text((std::istreambuf_iterator<char>(devices)), std::istreambuf_iterator<char>());
  // The write starts the axis timers, whose low four bits read as ones until they run out. Without
  // a joystick none does, so the loop needs its limit of 2048 reads.
  machine.WriteGamePort(1);
  bool timed_out = false;
  for (int read = 0; read < 2048 && !timed_out; ++read) {
    timed_out = (machine.ReadGamePort() & 0x0F) != 0x0F;
  }
  EXPECT_EQ(timed_out, ParseInputDevices(text).joystick);
}

}  // namespace
}  // namespace zifra::platform::host
