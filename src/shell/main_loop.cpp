/*
 * Runs the menu as an endless sequence of passes: draw the bar and the pull-down, read a key, then
 * start an entry, follow a hotkey or move the selection. The first pass only prepares the clean
 * desktop copy. Tools run on that copy, while the screen with the open menu waits in the moment
 * slot.
 */
#include "shell/main_loop.h"

#include "manual/manual_loader.h"
#include "shared/program_state.h"
#include "shared/screen_slots.h"
#include "shell/menu.h"
#include "shell/tool_actions.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/screen_stack.h"

namespace zifra::shell {
namespace {

using toolkit::keys::kEnter;
using toolkit::keys::kF1;

using shared::kDesktopSlot;
using shared::kMomentSlot;

bool first_pass = true;

void FirstPass() {
  ShowManualHint(false);
  // Must come before any pull-down is opened, since each tool starts from this copy.
  toolkit::SaveScreen(kDesktopSlot);
  toolkit::FlushKeys();
  manual::LoadManual();
  toolkit::RestoreScreen(kDesktopSlot, false);
  first_pass = false;
  toolkit::FlushKeys();
  Menu().PullDownDrawn = false;
}

void ShowPullDown() {
  MenuState& menu = Menu();
  // Moving within a menu keeps the flag set, so only the entries are redrawn; a change of menu
  // clears it.
  if (!menu.PullDownDrawn) {
    ErasePullDown(menu.PreviousMenu);
    OpenPullDown(menu.CurrentMenu);
    toolkit::FullScreenWindow();
  }
  menu.PreviousMenu = menu.CurrentMenu;
  DrawPullDownItems();
  ShowManualHint(true);
  menu.PullDownDrawn = true;
}

void RunCurrentEntry() {
  toolkit::SaveScreen(kMomentSlot);
  toolkit::RestoreScreen(kDesktopSlot, false);
  ShowManualHint(false);
  toolkit::FullScreenWindow();
  RunEntry(Menu().CurrentMenu, Menu().CurrentItem);
  toolkit::FullScreenWindow();
  toolkit::FlushKeys();
  toolkit::RestoreScreen(kMomentSlot, true);
  ShowManualHint(true);
}

void Pass() {
  ShowManualHint(true);
  DrawMenuBar(first_pass);
  if (first_pass) {
    FirstPass();
    return;
  }
  ShowPullDown();
  std::uint8_t& main_key = shared::MainKey();
  main_key = toolkit::GetKey();
  // A 0 announces an extended key whose code is still waiting; flushing now would lose it.
  if (main_key != 0) toolkit::FlushKeys();
  // main_key is a reference: a key that the tool leaves there is handled by the lines below.
  if (main_key == kEnter) RunCurrentEntry();
  if (main_key == 0) main_key = toolkit::GetKey();
  if (main_key == kF1) {
    if (shared::HelpEnabled()) RunHotkey(kF1);
  } else if (RunHotkey(main_key)) {
    return;
  }
  MenuNavigate(main_key);
}

}  // namespace

void MainLoop() {
  ComputeMenuGeometry();
  // Needs the geometry computed just before, as clicks are matched against it.
  toolkit::MouseTargets menu_targets(MenuMouseKeys);
  for (;;) Pass();
}

void ToolEnter() {
  toolkit::SaveScreen(kMomentSlot);
  toolkit::RestoreScreen(kDesktopSlot, false);
  ShowManualHint(false);
}

void ToolLeave() {
  toolkit::RestoreScreen(kMomentSlot, true);
  ShowManualHint(true);
}

void ResetMainLoop() {
  first_pass = true;
}

}  // namespace zifra::shell
