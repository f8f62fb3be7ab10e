// The menu bar in row 1 and the pull-down menus: texts, geometry, drawing and movement.
#pragma once

#include <cstdint>
#include <string>

namespace zifra::shell {

inline constexpr int kMenuCount = 6;
inline constexpr int kMaxMenuLines = 7;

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

int EntryCount(int menu);
// The cells of a title's field: its German title's length, whatever language is spoken.
int TitleWidth(int menu);
// The texts in the language spoken.
std::string MenuTitle(int menu);
std::string MenuEntry(int menu, int line);
std::string MenuHelpText(int menu, int line);

void DrawMenuBar(bool plain);
void DrawPullDownItems();
void MenuNavigate(std::uint8_t key);
void ShowManualHint(bool shown);
void ErasePullDown(int menu);
void OpenPullDown(int menu);

void ResetMenus();

}  // namespace zifra::shell
