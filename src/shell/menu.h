// The menu bar in row 1 and the pull-down menus: geometry, drawing and movement.
#pragma once

#include <cstdint>

#include "shell/menu_rows.h"
#include "toolkit/mouse.h"

namespace zifra::shell {

struct MenuState {
  int CurrentMenu = 1;
  int CurrentItem = 1;
  int PreviousMenu = 1;
  bool PullDownDrawn = false;
};
MenuState& Menu();

struct MenuGeometry {
  int TitleColumn;
  int PullWidth;
  int PullLeft;
};
// Computes the geometry of every menu; done once before the main loop's first pass.
void ComputeMenuGeometry();
const MenuGeometry& Geometry(int menu);

// A run of cells on one screen row (columns and rows from 1), as a click is matched against it.
struct CellSpan {
  int column;
  int row;
  int width;
  bool Holds(int cell_column, int cell_row) const;
};
// Pre: ComputeMenuGeometry has run.
// A title's field on the bar, highlight included.
CellSpan TitleCells(int menu);
// An entry's line inside its open pull-down, the frame left out; a separator's too.
CellSpan EntryCells(int menu, int line);
// The menu whose title field holds the cell, or 0.
int MenuAt(int column, int row);
// The entry of the open pull-down of `menu` whose line holds the cell, or 0 (also for a
// separator, which starts nothing).
int EntryAt(int menu, int column, int row);

// The keys of a click on the bar or the open pull-down: a title opens its menu, an entry is
// highlighted while the button is down and started when it is let go there, the wheel steps.
std::optional<toolkit::MouseKeys> MenuMouseKeys(const toolkit::MouseEvent& event);

void DrawMenuBar(bool plain);
void DrawPullDownItems();
void MenuNavigate(std::uint8_t key);
void ShowManualHint(bool shown);
void ErasePullDown(int menu);
void OpenPullDown(int menu);

void ResetMenus();

}  // namespace zifra::shell
