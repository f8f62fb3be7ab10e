/*
 * Lets the user pick one line of a vertical list by hotkey, bar or mouse, and draws scroll bars. A
 * scan first settles the hotkeys, the width and the real length; then the list gets a window or a
 * bare origin, and a loop draws it, reads a key and either returns or moves the bar. The mouse
 * reader translates clicks and wheel turns into keys for that same loop. The scroll bar code is
 * independent of the list.
 */
#include "toolkit/pick_list.h"

#include <algorithm>
#include <cmath>

#include "platform/console.h"
#include "platform/pc_colors.h"
#include "toolkit/dialogs.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::toolkit {
namespace {

using namespace keys;

constexpr std::uint8_t kUpperAE = 142, kUpperOE = 153, kUpperUE = 154, kSharpS = 225;

// Refers to the caller's entries and colours, so it must not outlive the call that built it. count
// and width are final after Scan; an entry line covers width + 1 cells.
struct List {
  const PickEntries& entries;
  const PickColors& colors;
  int count;
  int width = 3;
  std::array<int, kPickEntries> hotkeys{};  // the character, -1 for none
  int column = 1, row = 1;                  // the origin, in the current window
};

bool HotkeyCandidate(std::uint8_t upper) {
  return (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z') || upper == kUpperAE ||
         upper == kUpperOE || upper == kUpperUE || upper == kSharpS;
}

// The first character not taken by an earlier entry; the last one when every one is taken.
int ChooseHotkey(std::string_view entry, KeySet& used) {
  int hotkey = -1;
  for (char ch : entry) {
    auto code = static_cast<std::uint8_t>(ch);
    // Kept as written, not as a capital, because DrawEntry searches the text for exactly this
    // byte. After Open has taken O, Options finds it used and gets p.
    hotkey = code;
    std::uint8_t upper = UpCaseGerman(code);
    if (HotkeyCandidate(upper) && !used.test(upper)) break;
  }
  if (hotkey >= 0) used.set(UpCaseGerman(static_cast<std::uint8_t>(hotkey)));
  return hotkey;
}

// Hotkeys and width; the list ends before the first empty entry.
void Scan(List& list) {
  KeySet used;
  for (int i = 0; i < list.count; ++i) {
    const std::string& entry = list.entries[static_cast<std::size_t>(i)];
    list.hotkeys[static_cast<std::size_t>(i)] = ChooseHotkey(entry, used);
    int length = static_cast<int>(entry.size());
    if (length >= list.width) list.width = length + 1;
    // Looks one entry ahead, so the first entry counts even when it is empty and the list keeps at
    // least one line. Lowering count also ends the loop.
    if (i + 1 < kPickEntries && list.entries[static_cast<std::size_t>(i + 1)].empty()) {
      list.count = i + 1;
    }
  }
}

bool IsSeparator(const List& list, int number) {
  return list.entries[static_cast<std::size_t>(number - 1)] == kSeparatorMark;
}

void DrawEntry(const List& list, int number, bool selected) {
  const PickColors& c = list.colors;
  const std::string& text = list.entries[static_cast<std::size_t>(number - 1)];
  int row = list.row + number;
  Text filler = Spaces(list.width - static_cast<int>(text.size()));
  if (selected) {
    WriteAtColored(list.column + 1, row, c.bar, c.bar_background, " " + text + filler);
    return;
  }
  WriteAtColored(list.column + 1, row, c.frame, c.background, " ");
  int hotkey = list.hotkeys[static_cast<std::size_t>(number - 1)];
  std::size_t hotkey_at = hotkey < 0 ? Text::npos : text.find(static_cast<char>(hotkey));
  for (std::size_t i = 0; i < text.size(); ++i) {
    SetColors(i == hotkey_at ? c.hotkey : c.text, c.background);
    WriteAt(list.column + 2 + static_cast<int>(i), row, Text(1, text[i]));
  }
  WriteAtColored(list.column + 2 + static_cast<int>(text.size()), row, c.frame, c.background,
                 filler);
}

void Draw(const List& list, int selection) {
  for (int number = 1; number <= list.count; ++number) {
    if (IsSeparator(list, number)) {
      // Starts one cell left of the entries and is width + 3 cells long, so that its ends fall on
      // the side borders of a framed list.
      WriteAtColored(list.column, list.row + number, list.colors.frame, list.colors.background,
                     "\xC3" + RepeatChar(196, list.width + 1) + "\xB4");
    } else {
      DrawEntry(list, number, number == selection);
    }
  }
}

// The entry whose hotkey the key is, 0 for none.
int HotkeyEntry(const List& list, std::uint8_t key) {
  for (int number = 1; number <= list.count; ++number) {
    int hotkey = list.hotkeys[static_cast<std::size_t>(number - 1)];
    // Folding both sides lets either case pick the entry. The test for -1 comes first because the
    // cast would turn it into 255. If two entries share a letter, the upper one wins.
    if (hotkey >= 0 && UpCaseGerman(static_cast<std::uint8_t>(hotkey)) == UpCaseGerman(key)) {
      return number;
    }
  }
  return 0;
}

// One step down (+1) or up (-1) with wrap-around, one more over a separator.
int Step(const List& list, int selection, int direction) {
  // Adding count keeps the remainder from going negative: in a list of 5, up from 1 gives (0 - 1 +
  // 5) % 5 + 1 = 5.
  auto next = [&](int from) { return (from - 1 + direction + list.count) % list.count + 1; };
  int moved = next(selection);
  return IsSeparator(list, moved) ? next(moved) : moved;
}

int Move(const List& list, int selection, std::uint8_t key) {
  switch (key) {
    case kDown:
    case kRight:
      return Step(list, selection, 1);
    case kUp:
    case kLeft:
      return Step(list, selection, -1);
    case kHome:
      return 1;
    case kEnd:
      return list.count;
    default:
      return selection;
  }
}

// A click on an entry highlights it and, let go there, chooses it; the wheel steps; a press
// beside the list closes it, as a click beside a pull-down does.
MouseReader ListReader(const List& list, const int& selection) {
  // The output window is read once, here, so the list's window must already be set. Corner plus
  // origin is the screen cell where entry 1 begins.
  platform::console::Rect window = platform::console::Window();
  int left = window.left + list.column;
  int top = window.top + list.row;
  return [&list, &selection, left, top](const MouseEvent& event) -> std::optional<MouseKeys> {
    if (!Inside(event, left, top, left + list.width, top + list.count - 1)) {
      bool beside = LeftDown(event) && event.action == MouseEvent::Action::kPress &&
                    event.row != platform::kRows;
      if (beside) return MouseKeys{TypedKey(kEsc)};
      return std::nullopt;
    }
    MouseKeys keys = WheelKeys(event, ExtendedKey(kUp), ExtendedKey(kDown));
    int number = event.row - top + 1;
    if (!keys.empty() || IsSeparator(list, number)) return keys;
    return EntryKeys(event, selection, number,
                     [&list](int entry) { return IsSeparator(list, entry); });
  };
}

void OpenListWindow(List& list, int column, int row, bool double_frame, std::string_view title) {
  OpenWindow(column, row, column + list.width, row + list.count - 1, list.colors.background,
             list.colors.frame, double_frame, title);
  // Widens the window by the border, which separators write on. Column 10, row 5, width 6 and 4
  // entries give the inside 10..16 x 5..8 and the window 9..17 x 4..9, with entry 1 in window row
  // 2.
  SetWindow(column - 1, row - 1, column + list.width + 1, row + list.count);
}

}  // namespace

int PickList(int column, int row, const PickColors& colors, int initial, int count,
             const PickEntries& entries, bool framed, bool double_frame, std::string_view title,
             std::string_view help) {
  // Cleared first, so that a nonzero value after the return tells the caller that an exit key, not
  // Enter or a hotkey, ended the list.
  LastExitKey() = 0;
  List list{entries, colors, std::clamp(count, 1, kPickEntries)};
  Scan(list);
  if (framed) {
    OpenListWindow(list, column, row, double_frame, title);
  } else {
    list.column = column;
    list.row = row;
  }
  Text help_text = Cut(help, kMaxLine);
  if (!help_text.empty()) ShowHelpLine(help_text, kHelpShow);
  int selection = initial >= 1 && initial <= list.count ? initial : 1;
  // Declared after list and selection, which the reader refers to, so that it is destroyed before
  // them.
  MouseTargets targets(ListReader(list, selection));
  while (true) {
    Draw(list, selection);
    std::uint8_t key = GetKey();
    if (int chosen = HotkeyEntry(list, key); chosen != 0) {
      Draw(list, chosen);
      return chosen;
    }
    if (key == kEnter) return selection;
    if (key == kEsc) return 0;
    // An extended key arrives as 0 followed by its code. Reading the code after the hotkey test
    // keeps one that equals a letter from choosing an entry.
    if (key == 0) key = GetKey();
    if (ExitKeys().test(key)) {
      LastExitKey() = key;
      return selection;
    }
    selection = Move(list, selection, key);
  }
}

int ThumbPosition(int first, int last, int base, int page, int current, int total) {
  // With base 1 the range is total - page, for a current that counts top lines; with base equal to
  // page it is total - 1, for one that counts single lines. Track 2..21, base 1, page 20, total
  // 100, current 41: 2 + round(19 * 40 / 80) = 12.
  int range = total - page + base - 1;
  // A single scroll position has no fraction to show: the thumb stays at the top.
  if (range == 0) return first;
  return first +
         static_cast<int>(std::lround(static_cast<double>(last - first) * (current - 1) / range));
}

void ScrollBar(int position, int first, int last, int base, int page, int limit, int current,
               int total, bool horizontal) {
  int thumb = limit < total ? ThumbPosition(first, last, base, page, current, total) : 0;
  DrawScrollBar(position, first, last, thumb, horizontal);
}

void DrawScrollBar(int position, int first, int last, int thumb, bool horizontal) {
  SetColors(pc_color::kBlue, pc_color::kCyan);
  auto put = [&](int along, std::uint8_t glyph) {
    Text cell(1, static_cast<char>(glyph));
    if (horizontal) {
      WriteAt(along, position, cell);
    } else {
      WriteAt(position, along, cell);
    }
  };
  // The end glyphs lie just outside first..last, so the track needs a free cell at both ends.
  put(first - 1, horizontal ? 17 : 30);
  put(last + 1, horizontal ? 16 : 31);
  for (int cell = first; cell <= last; ++cell) {
    put(cell, thumb == 0 ? 176 : cell == thumb ? 4 : 177);
  }
}

}  // namespace zifra::toolkit
