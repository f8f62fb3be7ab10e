/*
 * Checks where printer output goes and what the printer reports about it. The destination and port
 * rules are tested on plain strings, with a lambda in place of the file system. The rest writes
 * through HostPrinter to temporary files and device paths, then compares the bytes, the status and
 * the results: Write gives 0 on success, and status bit 0x40 means not ready.
 */
#include "platform/host/host_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/host_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

TEST(PrinterDestinationTest, ConfiguredDestinationElseTheFirstDeviceThatExists) {
  std::set<std::string> devices;
  // The set is captured by reference, so later assignments to it change what exists answers.
  auto exists = [&](const std::string& path) { return devices.contains(path); };
  EXPECT_EQ(PrinterDestination("", exists), "");
  devices = {"/dev/lp0"};
  EXPECT_EQ(PrinterDestination("", exists), "/dev/lp0");
  devices = {"/dev/lp0", "/dev/usb/lp0"};
  EXPECT_EQ(PrinterDestination("", exists), "/dev/usb/lp0");
  // The configured path wins although exists would answer false for it.
  EXPECT_EQ(PrinterDestination("/tmp/print.out", exists), "/tmp/print.out");
}

// The number is carried over, so lp12 gives parport12; a USB printer, a name without a number and
// a plain file give no port.
TEST(PrinterDestinationTest, OnlyParallelDevicesHaveAControlRegister) {
  EXPECT_EQ(ParallelPortOf("/dev/lp0"), "/dev/parport0");
  EXPECT_EQ(ParallelPortOf("/dev/lp12"), "/dev/parport12");
  EXPECT_EQ(ParallelPortOf("/dev/usb/lp0"), "");
  EXPECT_EQ(ParallelPortOf("/dev/lpx"), "");
  EXPECT_EQ(ParallelPortOf("/tmp/print.out"), "");
}

class PrinterFileTest : public ::testing::Test {
 protected:
  // Reads in binary so that control bytes arrive unchanged. An empty file, or one that cannot be
  // opened, gives an empty string.
  std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    return read.str();
  }

  test::TempDirectory directory_;
};

TEST_F(PrinterFileTest, BytesAreAppendedToAFileRawAndTheStatusIsReady) {
  fs::path file = directory_ / "lpt1.prn";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the printer appends.
  std::ofstream(file) << "before|";
  HostPrinter printer(file.string());
  EXPECT_EQ(printer.Status(), HostPrinter::kReady);
  EXPECT_EQ(printer.Status() & 0x40, 0);
  // The explicit length keeps the NUL and what follows it: ESC, @, CR, LF, NUL and 0xFF make 6
  // bytes. With 7 before and 3 after, the file holds 16.
  EXPECT_EQ(printer.Write(std::string("\x1b@\r\n\0\xff", 6)), 0);
  EXPECT_EQ(printer.Write("end"), 0);
  // The printer is still alive here, so written bytes must reach the file without waiting for its
  // destructor. The literal is split because the e of "end" would otherwise be read as another hex
  // digit.
  EXPECT_EQ(Contents(file), std::string("before|\x1b@\r\n\0\xff"
                                        "end",
                                        16));
  printer.WriteControl(0x08);  // no parallel port behind a file: nothing happens
}

TEST_F(PrinterFileTest, MissingFileIsCreated) {
  fs::path file = directory_ / "new.prn";
  HostPrinter printer(file.string());
  EXPECT_EQ(printer.Write("x"), 0);
  EXPECT_EQ(Contents(file), "x");
}

TEST_F(PrinterFileTest, UnwritableDestinationIsNotReadyAndWritesFail) {
  HostPrinter printer((directory_ / "no/such/dir/lpt1").string());
  EXPECT_NE(printer.Status() & 0x40, 0);
  EXPECT_NE(printer.Write("x"), 0);
  HostPrinter nothing("");
  EXPECT_NE(nothing.Status() & 0x40, 0);
  EXPECT_NE(nothing.Write("x"), 0);
  // A device that is not there is never created as a file.
  HostPrinter absent_device("/dev/zifra-no-such-printer");
  EXPECT_NE(absent_device.Status() & 0x40, 0);
  EXPECT_FALSE(fs::exists("/dev/zifra-no-such-printer"));
}

// On Linux /dev/full opens normally but refuses data, so the status is ready and the error shows
// only in the write.
TEST_F(PrinterFileTest, FailedWriteIsANonZeroResult) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  HostPrinter printer("/dev/full");
  EXPECT_EQ(printer.Status(), HostPrinter::kReady);
  EXPECT_NE(printer.Write("x"), 0);
}

}  // namespace
}  // namespace zifra::platform::host
