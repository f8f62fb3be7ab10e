// Framed windows with title and drop shadow, and frames drawn inside windows.
#pragma once

#include <set>
#include <string_view>

namespace zifra::toolkit {

void SetShadowsEnabled(bool on);
bool ShadowsEnabled();

// Opens a framed window whose inside is left..right x top..bottom (absolute). Afterwards the
// output window is the inside and the colours are frame colour on background. A size that
// leaves no room for the frame ends the program with the fatal report.
void OpenWindow(int left, int top, int right, int bottom, int background, int frame_color,
                bool double_frame, std::string_view title);

// Draws a frame around left..right x top..bottom of the current window, with dividers on the
// given rows and a title over the top border; clears nothing.
void DrawBox(int left, int top, int right, int bottom, int frame_color,
             const std::set<int>& divider_rows, bool double_frame, std::string_view title);

}  // namespace zifra::toolkit
