// The role colours of every screen, chosen once at start-up for a colour or a monochrome display.
#pragma once

namespace zifra::shared {

// Text-mode colour numbers by role, Fg for foreground and Bg for background. The schemes below use
// designated initialisers, which C++ requires in declaration order, so moving a field means moving
// it in both. A new field left out of a scheme silently becomes 0, which is black.
struct ColorScheme {
  int DesktopFg, DesktopBg;
  int MenuSelectFg, MenuSelectBg;
  int MenuFg, MenuBg;
  int PickSelectFg, PickHotkeyFg;
  // In both schemes WindowBg equals TextBg and LabelBg, so text and labels blend into the window
  // around them. Change the three together.
  int FrameFg, WindowBg;
  // The print dialogue adds 128 to TextFg to make text blink, so the value itself must stay below
  // 128.
  int TextFg, TextBg;
  int ContentFg, ContentBg;
  int AccentFg;
  int MarkFg, MarkBg;
  int DimFg;
  int LabelFg, LabelBg;
  int FieldFg, FieldBg, FieldFreshBg;
};

// Uses the 16 standard text colours: for example, the selected menu entry is yellow (14) on green
// (2), while the others are black (0) on light grey (7).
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

// A monochrome adapter shows attributes rather than hues, so roles differ by brightness, reversal
// and underline: 15 on 0 is bright, 0 on 7 is reversed, and the labels' 9 on 0 is bright and
// underlined.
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

// Refers to the shared scheme itself, so a reference kept across SetScheme sees the new colours.
// Before the first SetScheme every field is 0.
const ColorScheme& Scheme();
// Copies all fields, so the argument need not outlive the call. It draws nothing: what is already
// on the screen keeps its old colours.
void SetScheme(const ColorScheme& scheme);

}  // namespace zifra::shared
