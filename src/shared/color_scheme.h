// The role colours of every screen, chosen once at start-up for a colour or a monochrome display.
#pragma once

#include "platform/pc_colors.h"

namespace zifra::shared {

// Colours by role, so that drawing code names a purpose and one table decides the look. A role
// without a background of its own is drawn on another role's, as FrameFg is on WindowBg. MenuBg,
// WindowBg, TextBg and LabelBg hold one and the same colour within each scheme. Keep at least
// TextBg and WindowBg equal: the name box of the about screen draws half of its border on the one
// and half on the other.
struct ColorScheme {
  // ErasePullDown paints over a closed menu with this pair, so the desktop around it must be drawn
  // in the same pair or the menu leaves a visible patch.
  int DesktopFg, DesktopBg;
  // Shared by the current title on the menu bar and the selected entry in the pull-down.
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

// Designated initialisers must follow the declaration order of the struct, and a member left out
// silently becomes 0. A new role therefore needs its entry here and in the monochrome scheme.
inline constexpr ColorScheme kColorDisplayScheme = {.DesktopFg = pc_color::kBlue,
                                                    .DesktopBg = pc_color::kWhite,
                                                    .MenuSelectFg = pc_color::kYellow,
                                                    .MenuSelectBg = pc_color::kGreen,
                                                    .MenuFg = pc_color::kBlack,
                                                    .MenuBg = pc_color::kLightGrey,
                                                    .PickSelectFg = pc_color::kYellow,
                                                    .PickHotkeyFg = pc_color::kYellow,
                                                    .FrameFg = pc_color::kWhite,
                                                    .WindowBg = pc_color::kLightGrey,
                                                    .TextFg = pc_color::kBlack,
                                                    .TextBg = pc_color::kLightGrey,
                                                    .ContentFg = pc_color::kBlue,
                                                    .ContentBg = pc_color::kCyan,
                                                    .AccentFg = pc_color::kYellow,
                                                    .MarkFg = pc_color::kYellow,
                                                    .MarkBg = pc_color::kRed,
                                                    .DimFg = pc_color::kDarkGrey,
                                                    .LabelFg = pc_color::kWhite,
                                                    .LabelBg = pc_color::kLightGrey,
                                                    .FieldFg = pc_color::kWhite,
                                                    .FieldBg = pc_color::kBlue,
                                                    .FieldFreshBg = pc_color::kGreen};

// Selection shows by inversion instead of hue: a plain menu entry is white on black, the selected
// one black on light grey. Marks, fields and content use that same inverted pair.
inline constexpr ColorScheme kMonochromeScheme = {.DesktopFg = pc_color::kBlack,
                                                  .DesktopBg = pc_color::kLightGrey,
                                                  .MenuSelectFg = pc_color::kBlack,
                                                  .MenuSelectBg = pc_color::kLightGrey,
                                                  .MenuFg = pc_color::kWhite,
                                                  .MenuBg = pc_color::kBlack,
                                                  .PickSelectFg = pc_color::kBlack,
                                                  .PickHotkeyFg = pc_color::kBlue,
                                                  .FrameFg = pc_color::kWhite,
                                                  .WindowBg = pc_color::kBlack,
                                                  .TextFg = pc_color::kWhite,
                                                  .TextBg = pc_color::kBlack,
                                                  .ContentFg = pc_color::kBlack,
                                                  .ContentBg = pc_color::kLightGrey,
                                                  .AccentFg = pc_color::kYellow,
                                                  .MarkFg = pc_color::kBlack,
                                                  .MarkBg = pc_color::kLightGrey,
                                                  .DimFg = pc_color::kLightGrey,
                                                  .LabelFg = pc_color::kLightBlue,
                                                  .LabelBg = pc_color::kBlack,
                                                  .FieldFg = pc_color::kBlack,
                                                  .FieldBg = pc_color::kLightGrey,
                                                  .FieldFreshBg = pc_color::kGreen};

// The menu and about screens fetch the scheme anew in each drawing function instead of keeping
// colours, so a scheme set later shows at their next drawing.
const ColorScheme& Scheme();
void SetScheme(const ColorScheme& scheme);

}  // namespace zifra::shared
