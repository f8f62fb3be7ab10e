// The program's start-up, the colour scheme, and the texts and flags that the shell and the
// tools share.
#pragma once

#include "toolkit/text.h"

namespace zifra::shell {

// Role colours, chosen once at start-up for a colour or a monochrome display.
struct ColorScheme {
  int DesktopFg, DesktopBg;
  int MenuSelectFg, MenuSelectBg;
  int MenuFg, MenuBg;
  int PickSelectFg, PickHotkeyFg;
  int FrameFg, WindowBg;
  int TextFg, TextBg;
  int ContentFg, ContentBg;
  int AccentFg;
  int MarkFg, MarkBg;
  int DimFg;
  int LabelFg, LabelBg;
  int FieldFg, FieldBg, FieldFreshBg;
};

inline constexpr ColorScheme kColorDisplayScheme = {.DesktopFg = 1,
                                                    .DesktopBg = 15,
                                                    .MenuSelectFg = 14,
                                                    .MenuSelectBg = 2,
                                                    .MenuFg = 0,
                                                    .MenuBg = 7,
                                                    .PickSelectFg = 14,
                                                    .PickHotkeyFg = 14,
                                                    .FrameFg = 15,
                                                    .WindowBg = 7,
                                                    .TextFg = 0,
                                                    .TextBg = 7,
                                                    .ContentFg = 1,
                                                    .ContentBg = 3,
                                                    .AccentFg = 14,
                                                    .MarkFg = 14,
                                                    .MarkBg = 4,
                                                    .DimFg = 8,
                                                    .LabelFg = 15,
                                                    .LabelBg = 7,
                                                    .FieldFg = 15,
                                                    .FieldBg = 1,
                                                    .FieldFreshBg = 2};

inline constexpr ColorScheme kMonochromeScheme = {.DesktopFg = 0,
                                                  .DesktopBg = 7,
                                                  .MenuSelectFg = 0,
                                                  .MenuSelectBg = 7,
                                                  .MenuFg = 15,
                                                  .MenuBg = 0,
                                                  .PickSelectFg = 0,
                                                  .PickHotkeyFg = 1,
                                                  .FrameFg = 15,
                                                  .WindowBg = 0,
                                                  .TextFg = 15,
                                                  .TextBg = 0,
                                                  .ContentFg = 0,
                                                  .ContentBg = 7,
                                                  .AccentFg = 14,
                                                  .MarkFg = 0,
                                                  .MarkBg = 7,
                                                  .DimFg = 7,
                                                  .LabelFg = 9,
                                                  .LabelBg = 0,
                                                  .FieldFg = 0,
                                                  .FieldBg = 7,
                                                  .FieldFreshBg = 2};

const ColorScheme& Scheme();

const toolkit::Text& ProductName();
const toolkit::Text& VersionText();
const toolkit::Text& Banner();
const toolkit::Text& DesktopLine();
const toolkit::Text& HelpChoose();
const toolkit::Text& HelpAnyKey();
const toolkit::Text& HelpEnterValue();

// The manual found at start-up, empty when there is none.
const toolkit::Text& ManualPath();
bool HelpEnabled();
void SetHelpEnabled(bool on);

// The attribute the console had when the program started, given back at its end.
std::uint8_t NormalAttribute();

// Seeds the random generator from the time of day.
void SeedRandomFromClock();

// The start-up sequence; ends in the main loop, which never returns.
[[noreturn]] void Start();
// Start-up steps 1 to 9 and the desktop, without entering the main loop.
void StartUp();
void DrawDesktop();

// All shell state as before start-up.
void ResetShell();

}  // namespace zifra::shell
