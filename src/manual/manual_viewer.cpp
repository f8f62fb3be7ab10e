#include "manual/manual_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "manual/manual_lines.h"
#include "platform/console.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/pick_list.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::manual {
namespace {

namespace keys = toolkit::keys;
using toolkit::Text;

constexpr int kTextRows = 19;
constexpr int kStatusRow = 20;
constexpr int kBarColumn = 77;
constexpr std::size_t kMaxSearch = 30;
constexpr char kSearchMark = '\xFE';
constexpr char kThinRule = '\xC4';
constexpr char kDoubleRule = '\xCD';
constexpr char kShade = '\xB1';

struct View {
  int top = 1;
  Text search;
  int visible = 0;  // text rows in use: the whole manual when it is shorter than the window
};

int LastTop(const View& view) {
  return LineCount() - view.visible + 1;
}

// A rule drawn across a line marks a heading; a rule at its very start does not count.
bool RuleInside(const Text& line, char rule) {
  std::size_t at = line.find(rule);
  return at != Text::npos && at >= 1;
}

void SetLineColors(const Text& line, const Text& search) {
  const shared::ColorScheme& s = shared::Scheme();
  int fg = s.TextFg;
  int bg = s.TextBg;
  if (toolkit::IsColorDisplay()) {
    if (!search.empty() && toolkit::UpperCase(line).find(search) != Text::npos) {
      fg = s.MarkFg;
      bg = s.MarkBg;
    }
    if (RuleInside(line, kThinRule)) {
      fg = pc_color::kLightBlue;
      bg = s.TextBg;
    } else if (RuleInside(line, kDoubleRule) || RuleInside(line, kShade)) {
      fg = pc_color::kYellow;
      bg = s.TextBg;
    }
  }
  toolkit::SetColors(fg, bg);
}

void DrawRow(const View& view, int row) {
  int number = view.top + row - 1;
  Text line = number <= LineCount() ? ManualLine(number) : Text();
  SetLineColors(line, view.search);
  toolkit::WriteAt(1, row, toolkit::Spaces(static_cast<int>(kManualLineWidth)));
  toolkit::WriteAt(1, row, line);
}

// The scroll bar's cells in the window: arrows at rows 1 and 19, the track from row 2 to 18.
constexpr int kTrackFirst = 2, kTrackLast = 18;

void Draw(const View& view) {
  toolkit::ScrollBar(kBarColumn, kTrackFirst, kTrackLast, 1, kTextRows, view.visible, view.top,
                     LineCount(), false);
  for (int row = 1; row <= kTextRows; ++row) DrawRow(view, row);
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::SetColors(s.ContentFg, s.ContentBg);
  Text top = toolkit::IntToStr(view.top);
  toolkit::WriteAt(1, kStatusRow,
                   toolkit::Spaces(5 - static_cast<int>(top.size())) + top + "/" +
                       toolkit::IntToStr(LineCount()) + " ");
  toolkit::WriteAt(31, kStatusRow, kSearchMark + view.search + kSearchMark + " ");
}

void OpenViewer() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(3, 3, 78, 22, s.WindowBg, s.FrameFg, true, Tr(" Hilfe "));
  // Reaching to the screen's edge lets the status row be filled without scrolling the window.
  toolkit::SetWindow(3, 3, 80, 22);
  toolkit::SetColors(s.ContentFg, s.ContentBg);
  toolkit::WriteAt(1, kStatusRow, toolkit::Spaces(static_cast<int>(kManualLineWidth)));
  toolkit::WriteAt(23, kStatusRow, Tr("Suche :"));
}

bool Accepted(std::uint8_t key) {
  switch (key) {
    case 0:
    case keys::kBackspace:
    case keys::kTab:
    case keys::kEnter:
    case keys::kEsc:
    case 129:  // ü
    case 132:  // ä
    case 142:  // Ä
    case 148:  // ö
    case 153:  // Ö
    case 154:  // Ü
    case 225:  // ß
      return true;
    default:
      return key >= 32 && key <= 126;
  }
}

std::uint8_t ReadAcceptedKey() {
  toolkit::FlushKeys();
  std::uint8_t key = toolkit::GetKey();
  while (!Accepted(key)) key = toolkit::GetKey();
  return key;
}

// Edits the search text with a key and moves to its next hit; a text without a hit loses its
// last character, so what cannot be found is taken back at once.
void Search(View& view, std::uint8_t key) {
  if (key == keys::kSpace && view.search.size() < 2) return;
  if (key == keys::kBackspace) {
    if (!view.search.empty()) view.search.pop_back();
  } else if (key != keys::kEnter && view.search.size() < kMaxSearch) {
    view.search.push_back(static_cast<char>(toolkit::UpCaseGerman(key)));
  }
  int from = key == keys::kEnter ? view.top + 1 : view.top;
  int hit = FindLine(view.search, from, LineCount());
  if (hit > 0) {
    view.top = std::min(hit, LastTop(view));
  } else if (!view.search.empty()) {
    view.search.pop_back();
  }
}

// Moves the view for the scan code of a cursor key; false when the view stays.
bool Scroll(View& view, std::uint8_t code) {
  int top = view.top;
  switch (code) {
    case keys::kHome:
      top = 1;
      break;
    case keys::kUp:
      top -= 1;
      break;
    case keys::kPgUp:
      top -= view.visible;
      break;
    case keys::kEnd:
      top = LastTop(view);
      break;
    case keys::kDown:
      top += 1;
      break;
    case keys::kPgDn:
      top += view.visible;
      break;
    default:
      return false;
  }
  top = std::clamp(top, 1, LastTop(view));
  if (top == view.top) return false;
  view.top = top;
  return true;
}

// The keys that move the view's top line by lines: pages first, then single lines.
toolkit::MouseKeys LinesKeys(const View& view, int lines) {
  bool down = lines > 0;
  int count = std::abs(lines);
  toolkit::MouseKeys keys(static_cast<std::size_t>(count / view.visible),
                          toolkit::ExtendedKey(down ? keys::kPgDn : keys::kPgUp));
  keys.insert(keys.end(), static_cast<std::size_t>(count % view.visible),
              toolkit::ExtendedKey(down ? keys::kDown : keys::kUp));
  return keys;
}

int ThumbRow(const View& view) {
  if (LineCount() <= kTextRows) return kTrackFirst;
  return toolkit::ThumbPosition(kTrackFirst, kTrackLast, 1, kTextRows, view.top, LineCount());
}

int TopForThumb(int row) {
  int range = LineCount() - kTextRows;
  int along = std::clamp(row, kTrackFirst, kTrackLast) - kTrackFirst;
  return 1 + static_cast<int>(
                 std::lround(static_cast<double>(along) * range / (kTrackLast - kTrackFirst)));
}

toolkit::MouseKeys ScrollBarKeys(const View& view, const toolkit::MouseEvent& event, int row) {
  if (event.action == toolkit::MouseEvent::Action::kDrag) {
    return LinesKeys(view, TopForThumb(row) - view.top);
  }
  if (event.action != toolkit::MouseEvent::Action::kPress) return {};
  if (row == kTrackFirst - 1) return {toolkit::ExtendedKey(keys::kUp)};
  if (row == kTrackLast + 1) return {toolkit::ExtendedKey(keys::kDown)};
  int thumb = ThumbRow(view);
  if (row == thumb) return {};
  return {toolkit::ExtendedKey(row < thumb ? keys::kPgUp : keys::kPgDn)};
}

// The scroll bar scrolls as its arrows and track suggest, its thumb follows a drag; the wheel
// moves the text three lines. Pre: the viewer's window is the output window.
toolkit::MouseReader ViewReader(const View& view) {
  platform::console::Rect window = platform::console::Window();
  return [window, &view](const toolkit::MouseEvent& event) -> std::optional<toolkit::MouseKeys> {
    int column = event.column - window.left + 1;
    int row = event.row - window.top + 1;
    if (column < 1 || column > kBarColumn + 1 || row < 1 || row > kTextRows) return std::nullopt;
    if (LineCount() <= view.visible) return toolkit::MouseKeys{};
    if (event.action == toolkit::MouseEvent::Action::kWheelUp) return LinesKeys(view, -3);
    if (event.action == toolkit::MouseEvent::Action::kWheelDown) return LinesKeys(view, 3);
    if (column != kBarColumn || event.button != 1) return toolkit::MouseKeys{};
    return ScrollBarKeys(view, event, row);
  };
}

}  // namespace

void ShowManual() {
  OpenViewer();
  View view{.top = 1, .search = Text(), .visible = std::min(LineCount(), kTextRows)};
  Draw(view);
  toolkit::MouseTargets targets(ViewReader(view));
  std::uint8_t& key = shared::MainKey();
  for (;;) {
    key = ReadAcceptedKey();
    if (key == keys::kEsc) return;
    if (key != 0) {
      Search(view, key);
    } else if (LineCount() > view.visible) {
      key = toolkit::GetKey();
      if (!Scroll(view, key)) continue;
    }
    Draw(view);
  }
}

}  // namespace zifra::manual
