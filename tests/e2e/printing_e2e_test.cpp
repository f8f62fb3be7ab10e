// Printing through the real terminal path: the built program prints to the destination that
// ZIFRA_LPT1 names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

constexpr const char* kDown = "\x1b[B";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kEnter = "\r";
constexpr const char* kEsc = "\x1b";

PtySession::Options PrintingTo(const std::string& destination) {
  PtySession::Options options = Size(80, 25);
  options.environment.emplace_back("ZIFRA_LPT1", destination);
  return options;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrintingEndToEnd : public ::testing::Test {
 protected:
  void Press(const std::string& bytes, const std::function<bool()>& effect) {
    session->Type(bytes);
    ASSERT_TRUE(session->WaitFor(effect, kStepMs) && WaitUntilSettled(*session))
        << session->ScreenDump();
  }

  // Opens the Drucken menu and asks for its colour table.
  void AskForColorTable(const std::string& destination) {
    session = std::make_unique<PtySession>(ZIFRA_BINARY, PrintingTo(destination));
    ASSERT_TRUE(WaitForKeyInput(*session)) << session->ScreenDump();
    Press(kLeft, [&] { return session->ScreenContains("Farbcodes drucken"); });
    Press(kDown, [] { return true; });
    Press(kDown, [] { return true; });
    Press(kEnter, [&] { return session->ScreenContains("Wollen Sie das Drucken starten ?"); });
    EXPECT_TRUE(session->ScreenContains("Farbtabelle drucken...")) << session->ScreenDump();
  }

  // The dialog and the progress window are gone and the pull-down is back.
  bool MenuBack() {
    return session->ScreenContains("Farbcodes drucken") && !session->ScreenContains("starten ?") &&
           !session->ScreenContains("Versuch ?") && !session->ScreenContains("Drucke...");
  }

  std::unique_ptr<PtySession> session;
};

TEST_F(PrintingEndToEnd, ColorTableReachesTheDestination) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zifra_lpt1_" + std::to_string(getpid()) + ".prn");
  std::filesystem::remove(file);
  AskForColorTable(file.string());
  Press(kEnter, [&] { return MenuBack(); });
  std::string printed = Contents(file);
  std::filesystem::remove(file);
  EXPECT_TRUE(printed.starts_with("\x1b@  ZIFRA, Farbtabelle\n\r\r\n  Dez:  Hex:"))
      << printed.substr(0, 40);
  EXPECT_NE(printed.find("    15     F    Wei\xe1       "), std::string::npos);
  EXPECT_TRUE(
      printed.ends_with("Nein       "
                        "  Ja\r\n"));
}

TEST_F(PrintingEndToEnd, MissingPrinterIsNotReadyAndEscGivesUp) {
  AskForColorTable("/dev/zifra-no-such-printer");
  Press(kEnter, [&] { return session->ScreenContains("Fehler : Drucker nicht bereit !"); });
  EXPECT_TRUE(session->ScreenContains("Erneuter Versuch ?"));
  Press(kEsc, [&] { return MenuBack(); });
}

}  // namespace
}  // namespace zifra::test
