/*
 * Checks how device counts are found and packed into the PC equipment word. The packing is tested
 * on literal counts. The counting runs on a temporary directory passed as the root, so the
 * machine's own devices do not affect the result.
 */
#include "platform/host/host_machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// The counts stand in the order floppies, serial, parallel. Bits 4-5 are 10b for false and 11b for
// true. In the capped case 9, 12 and 5 become 4, 7 and 3, which fill their bits: 0xC0 + 0x01,
// 0x0E00 and 0xC000, with 0x20 for video.
TEST(HostMachineTest, EquipmentWordCarriesVideoModeAndDeviceCounts) {
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{}, false), 0x0020);
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{}, true), 0x0030);
  // Two floppies: bit 0 and bits 6-7 = 01b; four serial ports: bits 9-11 = 100b; one parallel.
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{2, 4, 1}, false), 0x4861);
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{1, 0, 0}, true), 0x0031);
  // More than the bits hold is capped.
  EXPECT_EQ(ComposeEquipmentWord(EquipmentCounts{9, 12, 5}, false), 0xCEE1);
}

class FakeSysTree : public ::testing::Test {
 protected:
  // The parent directories must exist first, as opening an ofstream does not create them.
  void Make(const std::string& path, const std::string& contents = "") {
    fs::path full = root_ / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full) << contents;
  }
  void MakeDirectory(const std::string& path) { fs::create_directories(root_ / path); }
  std::string Root() const { return root_.Path().string(); }

  testing::TempDirectory root_;
};

// A type of 0 and a tty without a type file are both left out, so ttyS0 and ttyS2 give 2.
TEST_F(FakeSysTree, CountsRealUartsParallelPortsAndFloppies) {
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

// With no ppdev directory the lp devices are counted instead, and lpx drops out for want of a
// number.
TEST_F(FakeSysTree, ParallelPortsFallBackToLpDevices) {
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

}  // namespace
}  // namespace zifra::platform::host
