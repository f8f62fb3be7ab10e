#include "toolkit/keys.h"

#include <optional>

#include "platform/console.h"
#include "platform/pc_colors.h"
#include "platform/platform.h"
#include "toolkit/copy_source.h"
#include "toolkit/help_note.h"
#include "toolkit/key_codes.h"
#include "toolkit/output.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

constexpr int kClockColumn = 72;

bool clock_enabled = false;
bool help_line_enabled = false;
bool clock_erased = false;

// Runs draw with the full screen as output window and returns to the caller's window and cursor.
template <typename Draw>
void OnFullScreen(Draw draw) {
  // There is one slot for this, so draw must not come back here: the inner pop would empty the
  // slot and the outer one would restore nothing.
  PushWindowState(kToolkitSlot);
  FullScreenWindow();
  draw();
  PopWindowState(kToolkitSlot);
}

void DrawClock(const Text& time) {
  OnFullScreen(
      [&] { WriteAtColored(kClockColumn, 1, pc_color::kBlack, pc_color::kLightGrey, time); });
}

// Until a key waits, with the clock running where it is on and a note ended when its time is up.
void AwaitKey(bool with_clock) {
  bool note = TendNote();
  if (with_clock && clock_enabled) {
    Text shown = TimeString();
    DrawClock(shown);
    clock_erased = false;
    while (!platform::KeyPressed()) {
      Text now = TimeString();
      if (now != shown) {
        DrawClock(now);
        shown = now;
      }
      TendNote();
    }
    return;
  }
  if (with_clock && !clock_erased) {
    OnFullScreen([] { WriteAt(kClockColumn, 1, Spaces(8)); });
    clock_erased = true;
  }
  while (note && !platform::KeyPressed()) note = TendNote();
}

// The next key byte; Ctrl-Ins is taken here and copies, which gives no key.
std::optional<std::uint8_t> TakeKeyByte() {
  EndNote();
  std::uint8_t key = platform::ReadKeyByte();
  if (key != 0 || platform::PendingScanCode() != keys::kCtrlIns) return key;
  platform::ReadKeyByte();
  CopyInFocus();
  return std::nullopt;
}

}  // namespace

void SetClockEnabled(bool on) {
  clock_enabled = on;
}
bool ClockEnabled() {
  return clock_enabled;
}
void SetHelpLineEnabled(bool on) {
  help_line_enabled = on;
}
bool HelpLineEnabled() {
  return help_line_enabled;
}

void ResetKeys() {
  clock_enabled = false;
  help_line_enabled = false;
  clock_erased = false;
  ResetNotes();
}

std::uint8_t GetKey() {
  for (;;) {
    AwaitKey(true);
    if (std::optional<std::uint8_t> key = TakeKeyByte()) return *key;
  }
}

// Typed-ahead keys are dropped unseen: a Ctrl-Ins among them copies nothing. A paste is no
// typing ahead: it stops the flush, so that it arrives whole.
void FlushKeys() {
  platform::ClickedKeysKept kept;
  while (platform::KeyPressed() && !platform::PastedKeyNext()) {
    AwaitKey(true);
    platform::ReadKeyByte();
  }
}

void WaitAnyKey() {
  FlushKeys();
  do {
    AwaitKey(false);
  } while (!TakeKeyByte());
  FlushKeys();
}

void ShowHelpLine(std::string_view text, int mode) {
  Text line = Cut(text, kMaxLine);
  if (!help_line_enabled) return;
  OnFullScreen([&] {
    platform::console::SetLowerRight(platform::kColumns + 1, platform::kRows + 1);
    SetColors(pc_color::kBlack, pc_color::kWhite);
    if (mode == kHelpShow) {
      Text shown = " " + Cut(line, 79);
      WriteAt(1, platform::kRows, shown + Spaces(80 - static_cast<int>(shown.size())));
    } else if (mode == kHelpBlank) {
      WriteAt(1, platform::kRows, Spaces(80));
    }
    platform::console::SetLowerRight(platform::kColumns, platform::kRows);
  });
}

}  // namespace zifra::toolkit
