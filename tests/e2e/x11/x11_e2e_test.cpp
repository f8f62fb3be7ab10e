// The built program in real X terminal emulators under a private Xvfb, keys typed through XTEST
// by key code on the German layout, and in foot under a headless Wayland compositor, keys typed
// by wtype; the screen read back and compared, cell by cell, with the virtual platform's screen
// buffer after the same keys. Each terminal starts once and goes
// through the whole walk; one that cannot start is skipped with its reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "e2e/x11/terminals.h"
#include "e2e/x11/walk.h"
#include "support/screen.h"
#include "support/terminal_screens.h"

namespace zifra::test {
namespace {

// What the keys so far have done: the codes the program got, the keys held, the locks.
struct KeyboardModel {
  std::vector<std::uint16_t> codes;
  std::set<int> held;
  bool caps = false, num = false, scroll = false, insert = false;
  std::uint8_t told = 0;

  void Apply(const Step& step) {
    for (const Stroke& stroke : step.strokes) {
      if (!stroke.down) {
        held.erase(stroke.keycode);
        continue;
      }
      held.insert(stroke.keycode);
      if (stroke.keycode == kCapsLockKey) caps = !caps;
      if (stroke.keycode == kNumLockKey) num = !num;
      if (stroke.keycode == kScrollLockKey) scroll = !scroll;
    }
    for (std::uint16_t code : step.codes) {
      if (code == 0x5200 || code == 0x0500) insert = !insert;
    }
    codes.insert(codes.end(), step.codes.begin(), step.codes.end());
    if (!step.codes.empty()) told = step.told;
  }

  bool Holds(int keycode) const { return held.contains(keycode); }

  // 0040:0017 as the keyboard viewer reads it.
  std::uint8_t ShiftFlags(bool live) const {
    std::uint8_t flags = insert ? 0x80 : 0;
    if (!live) {
      // Only what the keys told: one side, the left.
      if (told & kLeftShift) flags |= 0x02;
      if (told & kLeftCtrl) flags |= 0x04;
      if (told & kLeftAlt) flags |= 0x08;
      return flags;
    }
    if (Holds(kShiftRKey)) flags |= 0x01;
    if (Holds(kShiftLKey)) flags |= 0x02;
    if (Holds(kCtrlLKey) || Holds(kCtrlRKey)) flags |= 0x04;
    if (Holds(kAltLKey) || Holds(kAltGrKey)) flags |= 0x08;
    if (scroll) flags |= 0x10;
    if (num) flags |= 0x20;
    if (caps) flags |= 0x40;
    return flags;
  }

  // 0040:0096: an enhanced keyboard, right Ctrl and right Alt.
  std::uint8_t ExtendedShiftFlags(bool live) const {
    std::uint8_t flags = 0x10;
    if (live && Holds(kCtrlRKey)) flags |= 0x04;
    if (live && Holds(kAltGrKey)) flags |= 0x08;
    return flags;
  }
};

// One terminal with its X server, started at its first step and kept for the rest.
struct Stage {
  TerminalKind kind;
  std::string folder;
  std::string why_not;
  std::unique_ptr<DisplayServer> server;
  RunningTerminal terminal;
  KeyboardModel keyboard;

  explicit Stage(TerminalKind which) : kind(which) {
    char pattern[] = "/tmp/zifra-x11-XXXXXX";
    folder = mkdtemp(pattern) ? pattern : "";
    server = StartDisplayServer(kind);
    if (!server->Usable()) {
      why_not = server->WhyNot();
      return;
    }
    terminal = StartTerminal(kind, *server, folder);
    if (!terminal.session->Usable()) why_not = terminal.session->WhyNot();
  }

  ~Stage() {
    terminal = RunningTerminal{};
    server.reset();
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
  }
};

std::string ReadSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class X11Walk : public TerminalScreenTest,
                public ::testing::WithParamInterface<std::tuple<TerminalKind, std::size_t>> {
 protected:
  static void TearDownTestSuite() { stage_.reset(); }

  void SetUp() override {
    TerminalScreenTest::SetUp();
    TerminalKind kind = std::get<0>(GetParam());
    if (!stage_ || stage_->kind != kind) {
      stage_.reset();
      stage_ = std::make_unique<Stage>(kind);
    }
  }

  platform::ScreenBuffer ExpectedNow() {
    bool live = ReportsLiveStates(stage_->kind);
    const KeyboardModel& keyboard = stage_->keyboard;
    manual = ReadSource(ZIFRA_SOURCE_DIR "/HANDBUCH.TXT");
    return Expected(keyboard.codes, keyboard.ShiftFlags(live), keyboard.ExtendedShiftFlags(live));
  }

  static inline std::unique_ptr<Stage> stage_;
};

TEST_P(X11Walk, ShowsTheScreenBuffer) {
  const Step& step = Walk()[std::get<1>(GetParam())];
  const char* name = TerminalName(stage_->kind);
  if (!stage_->why_not.empty()) GTEST_SKIP() << name << " skipped: " << stage_->why_not;
  if (std::ranges::find(step.cannot, stage_->kind) != step.cannot.end()) {
    GTEST_SKIP() << name << " cannot send " << step.name << ": " << step.why;
  }
  stage_->keyboard.Apply(step);
  platform::ScreenBuffer expected = ExpectedNow();
  for (const std::string& text : step.shows) {
    EXPECT_NE(ScreenDump(expected).find(text), std::string::npos)
        << step.name << " does not show \"" << text << "\":\n"
        << ScreenDump(expected);
  }
  DisplayServer& server = *stage_->server;
  server.Focus(stage_->terminal.session->Window());
  server.Type(step.strokes);
  std::vector<std::string> differences =
      SettledDifferences(*stage_->terminal.reader, expected, cursor);
  std::string listed;
  for (const std::string& difference : differences) listed += difference + "\n";
  EXPECT_TRUE(differences.empty()) << step.name << " in " << name << ":\n"
                                   << listed << "expected:\n"
                                   << ScreenDump(expected);
  if (step.name == "farewell") {
    EXPECT_EQ(stage_->terminal.session->ExitStatus(), std::optional<int>(0));
    EXPECT_EQ(stage_->terminal.session->LeftForTheShell(), std::optional<std::string>(""))
        << "no key report or terminal answer is left for the shell";
  }
}

std::string StepName(const ::testing::TestParamInfo<X11Walk::ParamType>& info) {
  std::string name = TerminalName(std::get<0>(info.param));
  std::replace(name.begin(), name.end(), '-', '_');
  char number[8];
  std::snprintf(number, sizeof number, "_%03zu_", std::get<1>(info.param));
  name += number;
  for (char ch : Walk()[std::get<1>(info.param)].name) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name;
}

std::vector<std::size_t> StepNumbers() {
  std::vector<std::size_t> numbers(Walk().size());
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = i;
  return numbers;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, X11Walk,
    ::testing::Combine(::testing::Values(TerminalKind::kXterm, TerminalKind::kKitty,
                                         TerminalKind::kVte, TerminalKind::kAlacritty,
                                         TerminalKind::kFoot),
                       ::testing::ValuesIn(StepNumbers())),
    StepName);

}  // namespace
}  // namespace zifra::test
