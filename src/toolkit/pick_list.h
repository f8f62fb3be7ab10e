// The pick list with hotkey letters, and the scroll bar.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zifra::toolkit {

inline constexpr int kPickEntries = 20;
using PickEntries = std::array<std::string, kPickEntries>;

// The entry texts that make a menu or list entry a separator line: the codes 145, 146, 147.
inline constexpr std::string_view kSeparatorMark = "\x91\x92\x93";

struct PickColors {
  int frame = 15;
  int background = 7;
  int ignored = 0;  // has no effect
  int bar_background = 2;
  int text = 0;
  int bar = 14;
  int hotkey = 14;
};

// The number of the chosen entry, 0 for Esc.
int PickList(int column, int row, const PickColors& colors, int initial, int count,
             const PickEntries& entries, bool framed, bool double_frame, std::string_view title,
             std::string_view help);

void ScrollBar(int position, int first, int last, int base, int page, int limit, int current,
               int total, bool horizontal);
// Where ScrollBar puts the thumb on the track from first to last when not everything fits.
int ThumbPosition(int first, int last, int base, int page, int current, int total);
void DrawScrollBar(int position, int first, int last, int thumb, bool horizontal);

}  // namespace zifra::toolkit
