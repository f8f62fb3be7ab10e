/*
 * Drives the printer stream against a scripted printer on the virtual devices and checks what
 * arrives, what a failed write leaves behind, how the status byte is read and what a reset sends.
 * The fixture and its printer are made anew for each test, so the count of writes starts at zero.
 */
#include "printing/printer_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "printing/scripted_printer.h"
#include "support/program_test.h"

namespace zifra::printing {
namespace {

class PrinterStreamTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    printer.Install();
  }

  test::ScriptedPrinter printer{dev};
};

TEST_F(PrinterStreamTest, BytesGoThroughUnchanged) {
  // The length is passed because the third of the seven bytes is a zero, where a plain C string
  // would end.
  PrinterWrite(std::string_view("\x1b^\x00\r\n\x1a\xff", 7));
  EXPECT_EQ(dev.printed, std::string("\x1b^\x00\r\n\x1a\xff", 7));
  EXPECT_EQ(PrinterIoResult(), 0);
}

TEST_F(PrinterStreamTest, FailedWriteKeepsItsCodeAndStopsTheStreamUntilRead) {
  PrinterWrite("A");
  dev.printer_write_result = 5;
  PrinterWrite("B");
  dev.printer_write_result = 0;
  PrinterWrite("C");
  // A and B are the two writes counted; C is held back before it gets to the printer, even though
  // the device would take it again.
  EXPECT_EQ(printer.writes, 2) << "nothing may reach the printer after a failed write";
  EXPECT_EQ(PrinterIoResult(), 5);
  EXPECT_EQ(PrinterIoResult(), 0) << "reading the result clears it";
  PrinterWrite("D");
  EXPECT_EQ(dev.printed, "AD");
}

TEST_F(PrinterStreamTest, StartUpClearsAnEarlierFailure) {
  dev.printer_write_result = 5;
  PrinterWrite("A");
  OpenPrinterStream();
  EXPECT_EQ(PrinterIoResult(), 0);
}

TEST_F(PrinterStreamTest, OnlyBitSixOfTheStatusMeansNotReady) {
  struct Case {
    std::uint8_t status;
    bool ready;
  };
  // 0xBF has every bit but 0x40 set and still counts as ready.
  for (Case c : {Case{0x90, true}, Case{0x00, true}, Case{0xBF, true}, Case{0x40, false},
                 Case{0x48, false}, Case{0xFF, false}}) {
    dev.printer_status = c.status;
    EXPECT_EQ(PrinterReady(), c.ready) << "status " << int{c.status};
  }
}

TEST_F(PrinterStreamTest, ResetPulsesTheInitialiseLineAndLeavesTheOtherBits) {
  ResetPrinter();
  // The two values differ only in 0x04, the initialise line, which goes low and then high again.
  EXPECT_EQ(dev.control_writes, (std::vector<std::uint8_t>{0x08, 0x0C}));
  EXPECT_TRUE(dev.printed.empty());
}

}  // namespace
}  // namespace zifra::printing
