/*
 * Lays out, draws and moves through the menu bar and its pull-downs. Widths and positions are
 * computed once from the menu rows; drawing and mouse hits both use the resulting cell spans, so a
 * click lands on what is seen. Keys change only the shared state, and the main loop redraws from
 * it. Mouse events are turned into the same keys, so both take one path.
 */
#include "shell/menu.h"

#include <algorithm>
#include <array>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "toolkit/key_codes.h"
#include "toolkit/output.h"
#include "toolkit/pick_list.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::shell {
namespace {

using namespace toolkit::keys;

MenuState state;
// All zero until ComputeMenuGeometry has run; menu m is kept at index m - 1.
std::array<MenuGeometry, kMenuCount> geometry{};

bool SeparatorAt(int menu, int line) {
  return IsSeparator(Row(menu, line));
}

int Wrap(int value, int last) {
  return value < 1 ? last : value > last ? 1 : value;
}

// In the first menu, a step down from entry 2 reaches the separator on 3 and goes on to 4; a step
// up from 1 wraps to 4.
void MoveItem(int step) {
  int last = EntryCount(state.CurrentMenu);
  if (last < 2) return;
  state.PullDownDrawn = true;
  state.CurrentItem = Wrap(state.CurrentItem + step, last);
  // No menu begins or ends with a separator, so one more step never needs a wrap.
  if (SeparatorAt(state.CurrentMenu, state.CurrentItem)) state.CurrentItem += step;
}

// PreviousMenu is left alone, since it still names the pull-down on the screen that has to be
// erased.
void MoveMenu(int step) {
  state.PullDownDrawn = false;
  state.CurrentItem = 1;
  state.CurrentMenu = Wrap(state.CurrentMenu + step, kMenuCount);
}

}  // namespace

MenuState& Menu() {
  return state;
}

// Goes from left to right, because each title column builds on the one before: a 5-cell title at
// column 2 puts the next at 2 + 5 + 2 = 9. A pull-down opens below its title but is pushed left
// until its frame fits. The last menu has its title at column 56 and 24-cell entries, so PullWidth
// is 25 and PullLeft drops to 54; the entries end at column 79 and the frame at 80.
void ComputeMenuGeometry() {
  for (int m = 1; m <= kMenuCount; ++m) {
    std::size_t longest = 1;
    for (int line = 1; line <= EntryCount(m); ++line)
      longest = std::max(longest, MenuEntry(m, line).size());
    MenuGeometry& g = geometry[static_cast<std::size_t>(m - 1)];
    // The entry text plus one; EntryCells adds another cell, which gives a blank on both sides.
    g.PullWidth = static_cast<int>(longest) + 1;
    g.TitleColumn = m == 1 ? 2 : Geometry(m - 1).TitleColumn + TitleWidth(m - 1) + 2;
    g.PullLeft = g.TitleColumn;
    while (g.PullLeft + g.PullWidth > 79) --g.PullLeft;
  }
}

const MenuGeometry& Geometry(int menu) {
  return geometry[static_cast<std::size_t>(menu - 1)];
}

bool CellSpan::Holds(int cell_column, int cell_row) const {
  return cell_row == row && cell_column >= column && cell_column < column + width;
}

CellSpan TitleCells(int menu) {
  return {Geometry(menu).TitleColumn, 1, TitleWidth(menu) + 2};
}

CellSpan EntryCells(int menu, int line) {
  return {Geometry(menu).PullLeft, line + 2, Geometry(menu).PullWidth + 1};
}

int MenuAt(int column, int row) {
  for (int m = 1; m <= kMenuCount; ++m) {
    if (TitleCells(m).Holds(column, row)) return m;
  }
  return 0;
}

int EntryAt(int menu, int column, int row) {
  for (int line = 1; line <= EntryCount(menu); ++line) {
    if (EntryCells(menu, line).Holds(column, row)) return SeparatorAt(menu, line) ? 0 : line;
  }
  return 0;
}

// Returns nullopt for an event outside both the bar and the pull-down with its frame, but an empty
// key list for one inside that calls for nothing, such as a click on the frame.
std::optional<toolkit::MouseKeys> MenuMouseKeys(const toolkit::MouseEvent& event) {
  int menu = state.CurrentMenu;
  if (int title = MenuAt(event.column, event.row); title != 0) {
    if (!toolkit::LeftDown(event)) return toolkit::MouseKeys{};
    return toolkit::Steps(menu, title, kLeft, kRight);
  }
  const MenuGeometry& g = Geometry(menu);
  if (!toolkit::Inside(event, g.PullLeft - 1, 2, g.PullLeft + g.PullWidth + 1,
                       EntryCount(menu) + 3)) {
    return std::nullopt;
  }
  toolkit::MouseKeys keys =
      toolkit::WheelKeys(event, toolkit::ExtendedKey(kUp), toolkit::ExtendedKey(kDown));
  int line = EntryAt(menu, event.column, event.row);
  if (line == 0 || !keys.empty()) return keys;
  // The separator test is passed along because MoveItem jumps over separators: from entry 1 to
  // entry 4 of the first menu takes two steps, not three.
  return toolkit::EntryKeys(event, state.CurrentItem, line,
                            [menu](int entry) { return SeparatorAt(menu, entry); });
}

void DrawMenuBar(bool plain) {
  const shared::ColorScheme& s = shared::Scheme();
  for (int m = 1; m <= kMenuCount; ++m) {
    bool highlighted = m == state.CurrentMenu && !plain;
    toolkit::SetColors(highlighted ? s.MenuSelectFg : s.MenuFg,
                       highlighted ? s.MenuSelectBg : s.MenuBg);
    // A title longer than the German one gives up its closing blank.
    std::string field = " " + MenuTitle(m) + toolkit::Spaces(TitleWidth(m) + 1);
    // Cut to the full field, so the highlight has the same width in every language and no remains
    // of an earlier drawing stay.
    toolkit::WriteAt(TitleCells(m).column, 1, toolkit::Cut(field, TitleCells(m).width));
  }
}

void ErasePullDown(int menu) {
  const MenuGeometry& g = Geometry(menu);
  toolkit::SetColors(shared::Scheme().DesktopFg, shared::Scheme().DesktopBg);
  // Reaches one row and one column beyond the frame: with four entries the frame ends on row 7 and
  // the fill on row 8.
  for (int row = 2; row <= EntryCount(menu) + 4; ++row) {
    toolkit::WriteAt(g.PullLeft - 1, row, toolkit::RepeatChar(176, g.PullWidth + 4));
  }
}

void OpenPullDown(int menu) {
  const MenuGeometry& g = Geometry(menu);
  // OpenWindow takes the background before the frame colour, the reverse of SetColors, so the
  // frame is red on white like the separators.
  toolkit::OpenWindow(g.PullLeft, 3, g.PullLeft + g.PullWidth, EntryCount(menu) + 2,
                      pc_color::kWhite, pc_color::kRed, false, "");
  toolkit::FullScreenWindow();
}

void DrawPullDownItems() {
  const shared::ColorScheme& s = shared::Scheme();
  int m = state.CurrentMenu;
  for (int line = 1; line <= EntryCount(m); ++line) {
    CellSpan cells = EntryCells(m, line);
    if (SeparatorAt(m, line)) {
      toolkit::SetColors(pc_color::kRed, pc_color::kWhite);
      // Starts one cell early and ends one cell late, so that the line's end pieces replace the
      // frame's side edges.
      toolkit::WriteAt(cells.column - 1, cells.row,
                       "\xC3" + toolkit::RepeatChar(196, cells.width) + "\xB4");
      continue;
    }
    bool selected = line == state.CurrentItem;
    toolkit::SetColors(selected ? s.MenuSelectFg : s.MenuFg, selected ? s.MenuSelectBg : s.MenuBg);
    std::string text = MenuEntry(m, line);
    toolkit::WriteAt(cells.column, cells.row,
                     " " + text + toolkit::Spaces(cells.width - 1 - static_cast<int>(text.size())));
  }
}

void MenuNavigate(std::uint8_t key) {
  switch (key) {
    case kUp:
      MoveItem(-1);
      break;
    case kDown:
      MoveItem(1);
      break;
    case kLeft:
      MoveMenu(-1);
      break;
    case kRight:
      MoveMenu(1);
      break;
    default:
      break;
  }
}

void ShowManualHint(bool shown) {
  toolkit::FullScreenWindow();
  toolkit::SetColors(pc_color::kBlack, pc_color::kWhite);
  if (!shown) {
    // Fills columns 2 to 79 and so stays clear of the last cell of the screen.
    toolkit::WriteAt(2, 25, toolkit::Spaces(78));
    return;
  }
  // Cleared as a one-row window: writing the last cell would scroll the screen.
  toolkit::SetWindow(1, 25, 80, 25);
  platform::console::ClearWindow();
  toolkit::FullScreenWindow();
  std::string hint = shared::HelpEnabled() ? Tr("F1 Handbuch │ "_cp) : "";
  hint += MenuHelpText(state.CurrentMenu, state.CurrentItem);
  toolkit::WriteAt(2, 25, toolkit::Cut(hint, toolkit::kMaxLine));
}

// The geometry is cleared too, so it must be computed again before anything is drawn or clicked.
void ResetMenus() {
  state = MenuState{};
  geometry = {};
}

}  // namespace zifra::shell
