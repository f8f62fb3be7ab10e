// The fewest bytes a frame writer could send for a change of the screen, as a model to measure
// the program's frames against: the UTF-8 of each changed glyph, the shortest 24-bit SGR for what
// of its pen shows, and the shortest cursor move or a rewrite of the unchanged cells in between.
// It keeps its own pen and cursor from one screen to the next, as a writer does.
#pragma once

#include <cstdint>
#include <vector>

namespace zifra::bench {

struct ShownCell {
  char32_t glyph = U' ';
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
  bool blink = false;
  bool operator==(const ShownCell&) const = default;
};

struct ShownScreen {
  int columns = 80;
  int rows = 25;
  std::vector<ShownCell> cells;  // row by row
  bool cursor_visible = false;
  int cursor_column = 0;  // 0-based
  int cursor_row = 0;
};

class FrameLimit {
 public:
  // The bytes that bring a terminal showing `before` to `after`.
  long Step(const ShownScreen& before, const ShownScreen& after);

 private:
  struct Pen {
    bool known = false;
    ShownCell shown;
  };
  // The SGR that makes the pen show the cell; the pen is then that.
  long PenCost(const ShownCell& cell);
  // Moves the cursor, over the cells of screen where rewriting them is shorter.
  long MoveCost(const ShownScreen& screen, int column, int row);
  // Rewriting the cells up to the target; the pen is then as they leave it.
  long GapCost(const ShownScreen& screen, int column, int row);

  Pen pen_;
  int column_ = -1;  // the cursor; -1 when not known
  int row_ = -1;
  bool cursor_visible_ = true;
};

}  // namespace zifra::bench
