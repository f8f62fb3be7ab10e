#include "platform/host/terminal/frame_writer_moves.h"

#include <cstdlib>

namespace zifra::platform::host {
namespace {

// CSI, the count where it is not the default 1, and the final byte.
std::string Csi(int count, char final) {
  std::string bytes = "\x1b[";
  if (count != 1) bytes += std::to_string(count);
  return bytes + final;
}

std::string Shorter(const std::string& a, const std::string& b) {
  return b.size() < a.size() ? b : a;
}

std::string Absolute(int to_column, int to_row) {
  // Left out, a row or a column is the first.
  std::string bytes = "\x1b[";
  if (to_row > 0) bytes += std::to_string(to_row + 1);
  if (to_column > 0) bytes += ";" + std::to_string(to_column + 1);
  return bytes + 'H';
}

// Lines down and up leave the column as it is; LF only goes down to a row of the screen, so it
// never scrolls. Empty where no move can reach the row. Pre: row != to_row.
std::string Vertical(int row, int to_row, CursorMoves moves) {
  std::string best = moves.to_column_or_row ? Csi(to_row + 1, 'd') : std::string();
  if (row < 0) return best;
  int steps = std::abs(to_row - row);
  std::string relative =
      to_row > row ? Shorter(Csi(steps, 'B'), std::string(steps, '\n')) : Csi(steps, 'A');
  return best.empty() ? relative : Shorter(best, relative);
}

std::string Horizontal(int column, int to_column, CursorMoves moves) {
  if (column == to_column) return {};
  std::string best = "\r" + (to_column == 0 ? std::string() : Csi(to_column, 'C'));
  if (moves.to_column_or_row) best = Shorter(best, Csi(to_column + 1, 'G'));
  if (column < 0) return best;
  int steps = std::abs(to_column - column);
  return Shorter(best, Csi(steps, to_column > column ? 'C' : 'D'));
}

}  // namespace

std::string CursorMove(int column, int row, int to_column, int to_row, CursorMoves moves) {
  std::string absolute = Absolute(to_column, to_row);
  std::string vertical = row == to_row ? std::string() : Vertical(row, to_row, moves);
  if (row != to_row && vertical.empty()) return absolute;
  return Shorter(absolute, Horizontal(column, to_column, moves) + vertical);
}

}  // namespace zifra::platform::host
