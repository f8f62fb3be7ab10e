/*
 * Pins down the text rules by which a printer destination is picked, classified and turned into
 * related paths. Which devices exist is asked through a callback over a set, so the machine's own
 * printers play no part.
 */
#include "platform/host/printer/destination.h"

#include <gtest/gtest.h>

#include <set>

namespace zifra::platform::host {
namespace {

TEST(PrinterDestinationTest, ConfiguredDestinationElseTheFirstDeviceThatExistsElseCups) {
  std::set<std::string> devices;
  auto exists = [&](const std::string& path) { return devices.contains(path); };
  EXPECT_EQ(PrinterDestination("", exists), "cups");
  devices = {"/dev/lp0"};
  EXPECT_EQ(PrinterDestination("", exists), "/dev/lp0");
  // With both devices present the USB one wins, so the order of probing counts.
  devices = {"/dev/lp0", "/dev/usb/lp0"};
  EXPECT_EQ(PrinterDestination("", exists), "/dev/usb/lp0");
  EXPECT_EQ(PrinterDestination("/tmp/print.out", exists), "/tmp/print.out");
}

TEST(PrinterDestinationTest, KindsOfDestination) {
  struct Case {
    const char* destination;
    PrinterTarget target;
  };
  // The PDF ending counts in either case, but only at the very end and after a stem. The word cups
  // counts only alone or before a colon.
  for (const Case& c : {
           Case{"/dev/usb/lp0", {PrinterKind::kRaw, "/dev/usb/lp0"}},
           Case{"liste.prn", {PrinterKind::kRaw, "liste.prn"}},
           Case{"/tmp/liste.pdf", {PrinterKind::kPdf, "/tmp/liste.pdf"}},
           Case{"LISTE.PDF", {PrinterKind::kPdf, "LISTE.PDF"}},
           Case{".pdf", {PrinterKind::kRaw, ".pdf"}},
           Case{"liste.pdf.prn", {PrinterKind::kRaw, "liste.pdf.prn"}},
           Case{"|lp -d epson -o raw", {PrinterKind::kPipe, "lp -d epson -o raw"}},
           Case{"|", {PrinterKind::kPipe, ""}},
           Case{"cups", {PrinterKind::kCups, ""}},
           Case{"cups:Buero", {PrinterKind::kCups, "Buero"}},
           Case{"cupsfile", {PrinterKind::kRaw, "cupsfile"}},
           Case{"./cups", {PrinterKind::kRaw, "./cups"}},
       }) {
    EXPECT_EQ(ParsePrinterTarget(c.destination), c.target) << c.destination;
  }
}

TEST(PrinterDestinationTest, NumberedPdfNamesKeepTheEnding) {
  // Number 1 leaves the name alone. Later numbers go before the last ending, so the dot in the
  // folder /a.b is not mistaken for it.
  EXPECT_EQ(NumberedPdfName("liste.pdf", 1), "liste.pdf");
  EXPECT_EQ(NumberedPdfName("liste.pdf", 2), "liste-2.pdf");
  EXPECT_EQ(NumberedPdfName("/a.b/LISTE.PDF", 12), "/a.b/LISTE-12.PDF");
}

TEST(PrinterDestinationTest, OnlyParallelDevicesHaveAControlRegister) {
  EXPECT_EQ(ParallelPortOf("/dev/lp0"), "/dev/parport0");
  EXPECT_EQ(ParallelPortOf("/dev/lp12"), "/dev/parport12");
  EXPECT_EQ(ParallelPortOf("/dev/usb/lp0"), "");
  EXPECT_EQ(ParallelPortOf("/dev/lpx"), "");
  EXPECT_EQ(ParallelPortOf("/tmp/print.out"), "");
}

}  // namespace
}  // namespace zifra::platform::host
