// The menus as rows: one row per entry holds its text, its help, its hotkey and its action. The
// entry counts, the pull-downs' geometry and the hotkeys all follow from these rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zifra::shell {

inline constexpr int kMenuCount = 6;

using Action = void (*)();

struct MenuRow {
  // German, as the catalogue knows it; the separator mark for a separator.
  std::string text;
  // German; empty for a separator.
  std::string help;
  // The key code whose name the text ends with, 0 for none.
  std::uint8_t hotkey = 0;
  // nullptr for a separator.
  Action action = nullptr;
};

struct MenuColumn {
  // German: its length gives the title's field on the bar, whatever language is spoken.
  std::string title;
  std::vector<MenuRow> rows;
};

// The menus from left to right.
const std::array<MenuColumn, kMenuCount>& Menus();
// Pre: 1 <= menu <= kMenuCount, 1 <= line <= EntryCount(menu).
const MenuRow& Row(int menu, int line);
bool IsSeparator(const MenuRow& row);

int EntryCount(int menu);
// The cells of a title's field: its German title's length, whatever language is spoken.
int TitleWidth(int menu);
// The texts in the language spoken.
std::string MenuTitle(int menu);
std::string MenuEntry(int menu, int line);
std::string MenuHelpText(int menu, int line);

}  // namespace zifra::shell
