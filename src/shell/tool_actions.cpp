/*
 * Connects menu entries and hotkeys to the functions that do the work, through two constant tables
 * searched from the front. Both tables hold plain function pointers, so tools that need arguments
 * get a small wrapper. RunHotkey does the screen saving around its action itself, whereas RunEntry
 * leaves that to the main loop.
 */
#include "shell/tool_actions.h"

#include "calculator/calculator.h"
#include "chartools/base_converter.h"
#include "chartools/character_overview.h"
#include "chartools/character_table.h"
#include "chartools/keyboard_viewer.h"
#include "colours/colour_attributes.h"
#include "colours/colour_codes.h"
#include "colours/colour_combinations.h"
#include "colours/colour_overview.h"
#include "manual/manual_viewer.h"
#include "printing/printed_lists.h"
#include "shared/color_scheme.h"
#include "shell/about.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "sysinfo/system_info_menu.h"
#include "toolkit/key_codes.h"

namespace zifra::shell {
namespace {

namespace keys = toolkit::keys;
using Action = void (*)();

// The line counts separators too and must agree with the entry texts, or a menu line starts the
// wrong tool.
struct EntryAction {
  int menu;
  int line;
  Action action;
};

// The code is the one the main loop passes on, for extended keys the second value read after a 0.
struct HotkeyAction {
  std::uint8_t code;
  Action action;
};

void About() {
  ShowAbout(true);
}

void DecimalTable() {
  chartools::ShowCharacterTable(false);
}

void HexadecimalTable() {
  chartools::ShowCharacterTable(true);
}

void PrintDecimalTable() {
  printing::PrintAsciiTable(false);
}

void PrintHexadecimalTable() {
  printing::PrintAsciiTable(true);
}

void SystemInfo() {
  const MenuState& menu = Menu();
  std::uint8_t sideways =
      sysinfo::ShowSystemInfoMenu(Geometry(menu.CurrentMenu).PullLeft + 1, menu.CurrentItem + 4);
  // A non-zero result is a key to be applied to the menu bar. Left or right changes the current
  // menu here, and the loop's next pass erases the old pull-down and opens the new one.
  if (sideways != 0) MenuNavigate(sideways);
}

void Calculator() {
  // The scheme is read at each start, so the calculator follows the colours in force at that
  // moment.
  calculator::RunCalculator(shared::Scheme().FrameFg, shared::Scheme().WindowBg);
}

// Each tool adds its menu entries and hotkeys here.
constexpr EntryAction kEntryActions[] = {
    {1, 1, About},
    {1, 2, SystemInfo},
    {1, 4, AskQuit},
    {2, 1, Calculator},
    {2, 3, chartools::ShowCharacterOverview},
    {2, 4, DecimalTable},
    {3, 1, chartools::RunBaseConverter},
    {3, 2, HexadecimalTable},
    {4, 1, chartools::ShowKeyboardViewer},
    {5, 1, colours::ShowColorCodes},
    {5, 2, colours::ShowColorOverview},
    {5, 3, colours::ShowColorCombinations},
    {5, 4, colours::ShowColorAttributes},
    {6, 1, PrintDecimalTable},
    {6, 2, PrintHexadecimalTable},
    {6, 4, printing::PrintColorTable},
    {6, 5, printing::PrintColorAttributes},
};

// System information and the four printed lists are reached only through the menu, while the
// manual has a hotkey and no menu entry.
constexpr HotkeyAction kHotkeyActions[] = {
    {keys::kAltF1, About},
    {keys::kAltX, AskQuit},
    {keys::kF1, manual::ShowManual},
    {keys::kF2, Calculator},
    {keys::kF3, chartools::ShowCharacterOverview},
    {keys::kF4, DecimalTable},
    {keys::kF5, chartools::RunBaseConverter},
    {keys::kF6, HexadecimalTable},
    {keys::kF7, chartools::ShowKeyboardViewer},
    {keys::kF8, colours::ShowColorCodes},
    {keys::kF9, colours::ShowColorOverview},
    {keys::kF10, colours::ShowColorCombinations},
    {keys::kAltF2, colours::ShowColorAttributes},
};

}  // namespace

void RunEntry(int menu, int line) {
  for (const EntryAction& entry : kEntryActions) {
    // Each pair occurs once, so at most one action runs. Menu and line are copies, which keeps the
    // search steady when SystemInfo moves the menu meanwhile.
    if (entry.menu == menu && entry.line == line) entry.action();
  }
}

bool RunHotkey(std::uint8_t code) {
  for (const HotkeyAction& hotkey : kHotkeyActions) {
    if (hotkey.code != code) continue;
    ToolEnter();
    hotkey.action();
    // Not reached when AskQuit ends the program; after a "no" it brings back the menu picture.
    ToolLeave();
    // True tells the main loop that the key is used up and must not move the menu as well.
    return true;
  }
  return false;
}

}  // namespace zifra::shell
