#include "toolkit/keys.h"

#include "platform/console.h"
#include "platform/platform.h"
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
  PushWindowState(kToolkitSlot);
  FullScreenWindow();
  draw();
  PopWindowState(kToolkitSlot);
}

void DrawClock(const Text& time) {
  OnFullScreen([&] { WriteAtColored(kClockColumn, 1, 0, 7, time); });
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
}

std::uint8_t GetKey() {
  if (clock_enabled) {
    Text shown = TimeString();
    DrawClock(shown);
    clock_erased = false;
    while (!platform::KeyPressed()) {
      Text now = TimeString();
      if (now != shown) {
        DrawClock(now);
        shown = now;
      }
    }
  } else if (!clock_erased) {
    OnFullScreen([] { WriteAt(kClockColumn, 1, Spaces(8)); });
    clock_erased = true;
  }
  return platform::ReadKeyByte();
}

void FlushKeys() {
  platform::ClickedKeysKept kept;
  while (platform::KeyPressed()) GetKey();
}

void WaitAnyKey() {
  FlushKeys();
  while (!platform::KeyPressed()) {
  }
  FlushKeys();
}

void ShowHelpLine(std::string_view text, int mode) {
  Text line = Cut(text, kMaxLine);
  if (!help_line_enabled) return;
  OnFullScreen([&] {
    platform::console::SetLowerRight(platform::kColumns + 1, platform::kRows + 1);
    SetColors(0, 15);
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
