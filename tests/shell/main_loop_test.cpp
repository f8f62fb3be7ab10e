/*
 * Runs the whole program on scripted keys and checks the screen and the menu state it leaves. A
 * test first queues files and keys on `dev`, then calls RunUntilStop, which adds the stop behind
 * them and runs, and last reads cells or Menu(). Where a test makes several runs, it calls SetUp
 * before the next one so that no state carries over. FrameCounter sits between the program and the
 * virtual devices when frames matter rather than the final picture.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "shared/program_state.h"
#include "shell/menu.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::shell {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// The virtual display and keyboard that count the frames presented with a change, and note how
// many there were when each key was taken.
class FrameCounter final : public platform::Display, public platform::Keyboard {
 public:
  // Keeps a reference, so the devices must outlive the counter.
  explicit FrameCounter(platform::VirtualDevices& dev) : dev_(dev) {}
  void Install() {
    // Takes the display and keyboard slots itself and leaves the other five to `dev_`. The program
    // then calls this object through a plain pointer, so it has to exist for the whole run.
    platform::Install(platform::Devices{this, this, &dev_, &dev_, &dev_, &dev_, &dev_});
  }

  void Present(const platform::ScreenBuffer& screen, const platform::HardwareCursor&) override {
    // A frame equal to the last one does not count, so presenting an unchanged screen again is
    // free.
    if (screen != shown_) ++frames;
    shown_ = screen;
  }
  void PresentIfDue(const platform::ScreenBuffer&, const platform::HardwareCursor&) override {
    // Offers made while drawing are counted apart and never added to `frames`; otherwise a slow
    // tool would seem to need several frames.
    ++progress_offers;
  }
  void Bell() override {}
  bool IsMonochrome() const override { return dev_.IsMonochrome(); }
  void Copy(std::string_view utf8) override { dev_.Copy(utf8); }
  bool KeyPending(bool may_sleep) override { return dev_.KeyPending(may_sleep); }
  platform::InputEvent ReadInput() override {
    // Noted before the key is handed on, so `frames` minus the last entry is what was presented
    // after that key was read.
    frames_at_key.push_back(frames);
    return dev_.ReadInput();
  }
  const platform::InputEvent* NextInput() override { return dev_.NextInput(); }
  std::uint8_t ShiftFlags() override { return dev_.ShiftFlags(); }
  std::uint8_t ExtendedShiftFlags() override { return dev_.ExtendedShiftFlags(); }

  int frames = 0;
  int progress_offers = 0;
  std::vector<int> frames_at_key;

 private:
  platform::VirtualDevices& dev_;
  platform::ScreenBuffer shown_{};
};

class MainLoopTest : public test::ProgramTest {
 protected:
  // Runs the program through the scripted keys until it waits at the stop.
  void RunUntilStop() {
    // Queued last, behind the keys the test has pushed already.
    dev.PushStop();
    // A failed assertion leaves only this helper; the test's own expectations still run.
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  // The width counts screen cells, not bytes: " Über " is six cells although Ü takes two bytes in
  // UTF-8.
  bool AboutShown() { return TextAt(37, 8, 6) == " Über "; }
  bool QuitShown() { return TextAt(36, 13, 9) == " Beenden "; }
};

TEST_F(MainLoopTest, FirstScreenShowsTheFirstPullDownAndItsStatusText) {
  dev.AddFile("HANDBUCH.TXT", "Handbuch");
  RunUntilStop();
  EXPECT_EQ(TextAt(2, 1, 7), " ZIFRA ");
  EXPECT_TRUE(RangeHasAttr(2, 1, 7, 0x2E));
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ");
  EXPECT_TRUE(RangeHasAttr(2, 3, 22, 0x2E));
  EXPECT_EQ(TextAt(1, 25, 46), " F1 Handbuch │ Name, Version, Copyright, etc. ");
  EXPECT_EQ(TextAt(72, 1, 8), "10:00:00");
  EXPECT_TRUE(RangeHasAttr(72, 1, 8, 0x70));
}

TEST_F(MainLoopTest, WithoutManualTheStatusTextHasNoHint) {
  // Both the search path and the data directory are emptied, so the manual is found in neither.
  dev.SetEnvironment("PATH", "/nowhere");
  dev.data_directory.clear();
  dev.PushKey(keys::kEnter);  // closes the report of the missing manual
  RunUntilStop();
  EXPECT_FALSE(shared::HelpEnabled());
  EXPECT_EQ(TextAt(1, 25, 32), " Name, Version, Copyright, etc. ");
}

TEST_F(MainLoopTest, ManualFoundKeepsHelpOn) {
  dev.AddFile("HANDBUCH.TXT", "Handbuch");
  RunUntilStop();
  EXPECT_TRUE(shared::HelpEnabled());
  EXPECT_EQ(TextAt(2, 25, 14), "F1 Handbuch │ ");
}

TEST_F(MainLoopTest, RightMovesToTheNextMenuAndErasesTheOldPullDown) {
  dev.AddFile("HANDBUCH.TXT", "Handbuch");
  dev.PushKey(keys::kRight);
  RunUntilStop();
  EXPECT_TRUE(RangeHasAttr(9, 1, 9, 0x2E));
  EXPECT_EQ(AttrAt(2, 1), 0x70);
  EXPECT_EQ(TextAt(9, 3, 25), " Taschenrechner...    F2 ");
  // Row 6 held the last entry of the first pull-down. The second one has its frame from column 8
  // on, so columns 1 to 7 are the part it does not cover and that must have been erased.
  EXPECT_EQ(TextAt(1, 6, 7), "░░░░░░░") << "old pull-down gone, shadow included";
  EXPECT_EQ(AttrAt(1, 6), 0x71);
  EXPECT_EQ(TextAt(2, 25, 28), "F1 Handbuch │ Taschenrechner");
}

// A character code is matched against the scan codes of the hotkeys: 'h' is 0x68, the high byte of
// Alt-F1 (0x6800), and '-' is 0x2D, the high byte of Alt-X (0x2D00). Each pair must therefore open
// the same box.
TEST_F(MainLoopTest, TypedCharactersWithHotkeyCodesActAsTheKeys) {
  struct Case {
    std::uint16_t key;
    bool about, quit;
  } cases[] = {
      {'h', true, false},
      {keys::kAltF1, true, false},
      {'-', false, true},
      {keys::kAltX, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    dev.PushKey(c.key);
    RunUntilStop();
    EXPECT_EQ(AboutShown(), c.about) << std::hex << c.key << "\n" << ScreenDump();
    EXPECT_EQ(QuitShown(), c.quit) << std::hex << c.key;
  }
}

// 'H' is 0x48, the scan code of Up (0x4800). From entry 1 the highlight wraps to entry 4, which
// stands in row 6 because entry n is drawn in row n + 2.
TEST_F(MainLoopTest, TypedHActsAsUp) {
  dev.PushKey('H');
  RunUntilStop();
  EXPECT_EQ(Menu().CurrentItem, 4);
  EXPECT_TRUE(RangeHasAttr(2, 6, 22, 0x2E));
}

TEST_F(MainLoopTest, ToolRunsOverTheCleanDesktopAndThePullDownComesBack) {
  dev.PushKey(keys::kAltF1);
  RunUntilStop();
  EXPECT_TRUE(AboutShown());
  EXPECT_EQ(TextAt(1, 3, 24), "░░░░░░░░░░░░░░░░░░░░░░░░") << "the clean desktop is behind the tool";

  // The second run moves to entry 2 before the hotkey starts entry 1. After Esc the highlight must
  // be back in row 4, so a hotkey does not move it.
  SetUp();
  dev.PushKey(keys::kDown);
  dev.PushKey(keys::kAltF1);
  dev.PushKey(keys::kEsc);
  RunUntilStop();
  EXPECT_FALSE(AboutShown());
  EXPECT_TRUE(RangeHasAttr(2, 4, 22, 0x2E)) << "Systeminfos still highlighted\n" << ScreenDump();
  // Column 16 follows the 14 cells of "F1 Handbuch │ ", which begin in column 2.
  EXPECT_EQ(TextAt(16, 25, 24), "Umfangreiche Systeminfos");
}

TEST_F(MainLoopTest, EachToolGoesToTheScreenInOneFrameOnceItWaits) {
  struct Case {
    const char* what;
    std::uint16_t key;
  };
  for (const Case& c :
       {Case{"manual", keys::kF1}, Case{"calculator", keys::kF2},
        Case{"character overview", keys::kF3}, Case{"decimal table", keys::kF4},
        Case{"converter", keys::kF5}, Case{"hexadecimal table", keys::kF6},
        Case{"keyboard viewer", keys::kF7}, Case{"colour overview", keys::kF8},
        Case{"colour attributes", keys::kF9}, Case{"colour combinations", keys::kF10},
        Case{"about", keys::kAltF1}, Case{"colour codes", keys::kAltF2}}) {
    SetUp();
    FrameCounter counter(dev);
    // Has to come after SetUp and before the run, so that the program draws through the counter.
    counter.Install();
    // Taken at 10:00:00.2, the stop 200 ms after: no tick of the clock comes between.
    dev.PushKey(c.key);
    RunUntilStop();
    // Asserted, because back() on an empty vector is undefined.
    ASSERT_FALSE(counter.frames_at_key.empty()) << c.what;
    // Exactly one: zero would mean the tool was never shown, two that a half-drawn screen or the
    // bare desktop was presented on the way.
    EXPECT_EQ(counter.frames - counter.frames_at_key.back(), 1) << c.what;
    EXPECT_GT(counter.progress_offers, 0) << c.what << ": drawing offered its progress";
  }
}

TEST_F(MainLoopTest, EnterRunsTheHighlightedEntry) {
  dev.PushKey(keys::kEnter);
  RunUntilStop();
  EXPECT_TRUE(AboutShown());
  EXPECT_EQ(TextAt(1, 3, 10), "░░░░░░░░░░");
}

TEST_F(MainLoopTest, KeyTypedAheadIsDroppedAfterTheEnterPathButNotAfterAHotkey) {
  // The quit question, answered with Esc while Right is typed ahead: once from "Ende..." with
  // Enter, once with Alt-X.
  dev.PushKey(keys::kDown);
  dev.PushKey(keys::kDown);
  dev.PushKey(keys::kEnter);
  dev.PushKey(keys::kEsc);
  dev.PushTypeAhead(keys::kRight);
  RunUntilStop();
  // Had the typed-ahead Right survived, the menu would be 2 and the entry reset to 1.
  EXPECT_EQ(Menu().CurrentMenu, 1) << "flushed after the Enter path";
  EXPECT_EQ(Menu().CurrentItem, 4);

  SetUp();
  dev.PushKey(keys::kAltX);
  dev.PushKey(keys::kEsc);
  dev.PushTypeAhead(keys::kRight);
  RunUntilStop();
  EXPECT_EQ(Menu().CurrentMenu, 2) << "kept after a hotkey";
}

// 'M' is 0x4D, the scan code of Right. In the first run it moves from menu 1 to 2 and the second
// Right is lost; in the other run both count and lead to menu 3.
TEST_F(MainLoopTest, TypeAheadIsDroppedAfterACharacterButNotAfterAnExtendedKey) {
  dev.PushKey('M');  // acts as Right
  dev.PushTypeAhead(keys::kRight);
  RunUntilStop();
  EXPECT_EQ(Menu().CurrentMenu, 2);

  SetUp();
  dev.PushKey(keys::kRight);
  dev.PushTypeAhead(keys::kRight);
  RunUntilStop();
  EXPECT_EQ(Menu().CurrentMenu, 3);
}

// If they were kept, the two keys would lead to menu 3.
TEST_F(MainLoopTest, KeysTypedBeforeTheFirstPassAreDropped) {
  dev.PushTypeAhead(keys::kRight);
  dev.PushTypeAhead(keys::kRight);
  RunUntilStop();
  EXPECT_EQ(Menu().CurrentMenu, 1);
}

TEST_F(MainLoopTest, EscAndUnknownKeysDoNothing) {
  dev.PushKey(keys::kEsc);
  dev.PushKey('q');
  RunUntilStop();
  EXPECT_EQ(Menu().CurrentMenu, 1);
  EXPECT_EQ(Menu().CurrentItem, 1);
  EXPECT_TRUE(RangeHasAttr(2, 3, 22, 0x2E));
}

// Two sweeps of 255 runs, with the code once as a character and once as a scan code with a zero
// low byte, the form of extended keys.
TEST_F(MainLoopTest, SweepOfEveryKeyCodeNeitherCrashesNorHangs) {
  auto run_sweep = [&](auto push_key) {
    for (int code = 1; code <= 255; ++code) {
      SetUp();
      push_key(code);
      dev.PushKey(keys::kEsc);  // leaves the about box or answers the quit question
      // Esc changes nothing on the desktop, so this one does no harm where the first already led
      // back.
      dev.PushKey(keys::kEsc);
      dev.PushStop();
      RunEnd end = RunProgram();
      // Returns from the lambda only: a failure ends this sweep, and the other one still runs.
      ASSERT_TRUE(end == RunEnd::kStopped) << code << "\n" << ScreenDump();
      EXPECT_EQ(TextAt(1, 24, 14), "     Z I F R A") << code;
      EXPECT_FALSE(QuitShown()) << code;
      EXPECT_FALSE(AboutShown()) << code;
    }
  };
  run_sweep([&](int code) { dev.PushKey(static_cast<std::uint16_t>(code)); });
  run_sweep([&](int code) { dev.PushKey(static_cast<std::uint16_t>(code << 8)); });
}

}  // namespace
}  // namespace zifra::shell
