// Real pointer events in each X terminal, through XTEST at a cell's pixels: a click on a menu
// title opens it, the wheel in the keyboard viewer shows no key, Shift with the pointer stays with
// the terminal's own selection, and a click on "Ja" ends the program. One terminal start for all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "e2e/x11/terminals.h"
#include "e2e/x11/walk.h"
#include "e2e/x11/x_selections.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/terminal_screens.h"

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEscKey = 9, kF7Key = 73, kXKey = 53;
constexpr int kLeftButton = 1, kWheelUp = 4, kWheelDown = 5;

// The 1-based cell where text starts on the screen; 0 and 0 when it is not there.
std::pair<int, int> CellOf(const platform::ScreenBuffer& screen, const std::string& text) {
  std::string cells;
  for (std::size_t at = 0; at < screen.size(); at += 2)
    cells.push_back(static_cast<char>(screen[at]));
  std::size_t at = cells.find(text);
  if (at == std::string::npos) return {0, 0};
  return {static_cast<int>(at) % platform::kColumns + 1,
          static_cast<int>(at) / platform::kColumns + 1};
}

// Where the 80x25 screen's cells lie in the window: the terminal's cells split the window's
// size, the rest is padding on both sides, and the program centres its screen in the cells.
struct CellGeometry {
  int cell_width = 0, cell_height = 0, left = 0, top = 0;

  // The centre pixel of a 1-based cell of the 80x25 screen, which tolerates a pixel or two of
  // padding guessed wrong.
  std::pair<int, int> Centre(int column, int row) const {
    return {left + (column - 1) * cell_width + cell_width / 2,
            top + (row - 1) * cell_height + cell_height / 2};
  }
};

std::optional<CellGeometry> GeometryOf(const struct Picture& window, const std::string& tty) {
  int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  winsize size{};
  bool known = ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col >= platform::kColumns &&
               size.ws_row >= platform::kRows && window.width > 0;
  close(fd);
  if (!known) return std::nullopt;
  CellGeometry geometry;
  geometry.cell_width = window.width / size.ws_col;
  geometry.cell_height = window.height / size.ws_row;
  geometry.left = (window.width - size.ws_col * geometry.cell_width) / 2 +
                  (size.ws_col - platform::kColumns) / 2 * geometry.cell_width;
  geometry.top = (window.height - size.ws_row * geometry.cell_height) / 2 +
                 (size.ws_row - platform::kRows) / 2 * geometry.cell_height;
  return geometry;
}

class TerminalPointer : public TerminalScreenTest,
                        public ::testing::WithParamInterface<TerminalKind> {
 protected:
  void SetUp() override {
    TerminalScreenTest::SetUp();
    char pattern[] = "/tmp/zifra-pointer-XXXXXX";
    folder_ = mkdtemp(pattern) ? pattern : "";
    server_ = StartDisplayServer(GetParam());
  }
  void TearDown() override {
    terminal_ = RunningTerminal{};
    server_.reset();
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  // The screen the keys so far give on the virtual platform, shown in the terminal.
  void ExpectScreen(const std::string& what) {
    platform::ScreenBuffer expected = Expected(keys_);
    std::vector<std::string> differences = SettledDifferences(*terminal_.reader, expected, cursor);
    std::string listed;
    for (const std::string& difference : differences) listed += difference + "\n";
    EXPECT_TRUE(differences.empty()) << what << " in " << TerminalName(GetParam()) << ":\n"
                                     << listed << "expected:\n"
                                     << ScreenDump(expected);
  }

  void Type(std::vector<Stroke> strokes, std::uint16_t code) {
    strokes.push_back(kPause);
    server_->Type(strokes);
    keys_.push_back(code);
  }
  void Press(int keycode, std::uint16_t code) { Type({{keycode, true}, {keycode, false}}, code); }

  void PointAt(int column, int row) {
    auto [x, y] = geometry_.Centre(column, row);
    server_->MovePointer(window_, x, y);
    Pause();
  }
  void Button(int button) {
    server_->PressButton(button, true);
    Pause();
    server_->PressButton(button, false);
    Pause();
  }
  void Click(int column, int row, int button = kLeftButton) {
    PointAt(column, row);
    Button(button);
  }
  static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

  // Drags over cells of a row with Shift held, then clicks with it elsewhere to end the
  // selection: what the terminal then offered as the primary selection.
  std::optional<std::string> ShiftDragged(int column, int row, int cells) {
    server_->Type({{kShiftLKey, true}});
    PointAt(column, row);
    server_->PressButton(kLeftButton, true);
    Pause();
    for (int cell = 0; cell < cells; ++cell) PointAt(column + cell, row);
    server_->PressButton(kLeftButton, false);
    Pause();
    std::optional<std::string> selected;
    auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!(selected = PrimaryText(DisplayName())) && Clock::now() < deadline) Pause();
    Click(40, 13);
    server_->Type({{kShiftLKey, false}, kPause});
    return selected;
  }

  std::string DisplayName() const { return server_->ClientEnvironment().front().second; }

  std::string folder_;
  std::unique_ptr<DisplayServer> server_;
  RunningTerminal terminal_;
  unsigned long window_ = 0;
  CellGeometry geometry_;
  std::vector<std::uint16_t> keys_;
};

TEST_P(TerminalPointer, ClicksAndTheWheelReachWhatTheKeysReach) {
  const char* name = TerminalName(GetParam());
  if (!server_->Usable()) GTEST_SKIP() << name << " skipped: " << server_->WhyNot();
  terminal_ = StartTerminal(GetParam(), *server_, folder_);
  TerminalSession& session = *terminal_.session;
  if (!session.Usable()) GTEST_SKIP() << name << " skipped: " << session.WhyNot();
  window_ = session.Window();
  ExpectScreen("the desktop");
  std::optional<CellGeometry> geometry = GeometryOf(server_->Photograph(window_), session.Tty());
  ASSERT_TRUE(geometry.has_value()) << name << ": no size of its cells";
  geometry_ = *geometry;
  server_->Focus(window_);
  // The pointer enters the window before its first press.
  PointAt(40, 13);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  platform::ScreenBuffer desktop = Expected({});
  auto [title, title_row] = CellOf(desktop, "Dezimal");
  ASSERT_NE(title, 0) << ScreenDump(desktop);
  // Shift with the pointer: the terminal selects the title's text, and the program sees neither
  // the drag nor the click that ends the selection. kitty 0.26 makes no selection of the drag
  // in about one run of three here (no one owns the primary selection then), so only the
  // program's side is checked there.
  std::optional<std::string> selected = ShiftDragged(title, title_row, 8);
  if (GetParam() != TerminalKind::kKitty) {
    EXPECT_NE(selected.value_or("").find("Dezimal"), std::string::npos)
        << name << " selected \"" << selected.value_or("(nothing)") << "\"";
  }
  ExpectScreen("Shift with the pointer");

  Click(title + 3, title_row);
  keys_.push_back(keys::kRight);
  ASSERT_NE(Expected(keys_), desktop) << "the second title's menu is open";
  ExpectScreen("a click on the menu title");

  Press(kEscKey, keys::kEsc);
  Press(kF7Key, keys::kF7);
  EXPECT_NE(ScreenDump(Expected(keys_)).find(" Scancodes "), std::string::npos);
  ExpectScreen("the keyboard viewer");
  for (int notch : {kWheelDown, kWheelUp}) Click(40, 13, notch);
  Click(40, 13);
  ExpectScreen("the wheel and a click in the keyboard viewer");

  Press(kEscKey, keys::kEsc);
  Press(kEscKey, keys::kEsc);
  Type({{kAltLKey, true}, {kXKey, true}, {kXKey, false}, {kAltLKey, false}}, keys::kAltX);
  platform::ScreenBuffer question = Expected(keys_);
  auto [yes, yes_row] = CellOf(question, "Ja");
  ASSERT_NE(yes, 0) << ScreenDump(question);
  ExpectScreen("the quit question");
  Click(yes, yes_row);
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!session.ExitStatus() && Clock::now() < deadline) Pause();
  EXPECT_EQ(session.ExitStatus(), std::optional<int>(0)) << name << ": a click on Ja";
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalPointer,
                         ::testing::Values(TerminalKind::kXterm, TerminalKind::kKitty,
                                           TerminalKind::kVte, TerminalKind::kAlacritty),
                         [](const auto& info) {
                           std::string name = TerminalName(info.param);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace zifra::test
