// A minimal terminal for tests of the host's output: it understands exactly the sequences the
// frame writer may send (cursor position, the relative moves, to a column or a row, erase, SGR,
// cursor visibility, UTF-8 mode, CR, LF) and records every other escape sequence, so that a test
// can read back what a real terminal shows. Two habits of real terminals can be switched on: bright
// colours that are bold as well (the Linux console), and glyphs drawn in no cell or in two.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace zifra::test {

struct ModelPen {
  std::string fg = "default";  // "default", "RRGGBB", "i<n>" or "a<n>"
  std::string bg = "default";
  bool bold = false, underline = false, blink = false, reverse = false;
  bool operator==(const ModelPen&) const = default;
};

struct ModelCell {
  char32_t glyph = U' ';
  ModelPen pen;
};

class TerminalModel {
 public:
  TerminalModel(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        i = Csi(bytes, i + 2);
      } else if (bytes.substr(i).starts_with("\x1b%G")) {
        utf8_selected = true;
        i += 3;
      } else if (byte == '\r') {
        column_ = 0;
        ++i;
      } else if (byte == '\n') {
        if (row_ + 1 < rows_) ++row_;
        ++i;
      } else if (byte == '\a') {
        ++bells;
        ++i;
      } else if (byte < 0x20 || byte == 0x7F) {
        controls.push_back(static_cast<char>(byte));
        ++i;
      } else {
        i = Glyph(bytes, i);
      }
    }
  }

  const ModelCell& At(int column, int row) const {  // 1-based
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  std::string TextAt(int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) AppendUtf8(text, At(c, row).glyph);
    return text;
  }
  bool Touched(int column, int row) const {  // 1-based; written since ClearTouched
    return touched_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  void ClearTouched() { touched_.assign(cells_.size(), false); }
  int CursorColumn() const { return column_ + 1; }
  int CursorRow() const { return row_ + 1; }
  int glyphs_written = 0;

  // SGR 90-97 set bold too, and bold stays through SGR 30-37, as on the Linux console.
  bool bright_is_bold = false;
  // How many cells a glyph takes: 0, 1 or 2.
  std::function<int(char32_t)> width = [](char32_t) { return 1; };
  bool utf8_selected = false;
  bool cursor_visible = true;
  int bells = 0;
  std::string controls;  // control bytes that are not part of a known sequence
  std::vector<std::string> unknown_sequences;

 private:
  std::size_t Csi(std::string_view bytes, std::size_t i) {
    std::size_t start = i;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) ++i;
    if (i >= bytes.size()) return i;
    std::string parameters(bytes.substr(start, i - start));
    char final = bytes[i];
    Apply(parameters, final);
    return i + 1;
  }

  static std::vector<int> Numbers(const std::string& parameters) {
    std::vector<int> numbers{0};
    for (char ch : parameters) {
      if (ch == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (ch - '0');
      }
    }
    return numbers;
  }

  void Apply(const std::string& parameters, char final) {
    if (parameters == "?25" && (final == 'h' || final == 'l')) {
      cursor_visible = final == 'h';
      return;
    }
    std::vector<int> n = Numbers(parameters);
    if (final == 'H') {
      row_ = (n.size() > 0 && n[0] > 0 ? n[0] : 1) - 1;
      column_ = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
    } else if (final == 'C') {
      column_ = std::min(columns_ - 1, column_ + (n[0] > 0 ? n[0] : 1));
    } else if (final == 'D') {
      column_ = std::max(0, column_ - (n[0] > 0 ? n[0] : 1));
    } else if (final == 'A') {
      row_ = std::max(0, row_ - (n[0] > 0 ? n[0] : 1));
    } else if (final == 'B') {
      row_ = std::min(rows_ - 1, row_ + (n[0] > 0 ? n[0] : 1));
    } else if (final == 'G') {
      column_ = std::min(columns_, n[0] > 0 ? n[0] : 1) - 1;
    } else if (final == 'd') {
      row_ = std::min(rows_, n[0] > 0 ? n[0] : 1) - 1;
    } else if (final == 'J' && n[0] == 2) {
      for (ModelCell& cell : cells_) cell = ModelCell{U' ', ModelPen{.bg = pen_.bg}};
    } else if (final == 'm') {
      Sgr(n);
    } else {
      unknown_sequences.push_back(parameters + final);
    }
  }

  static std::string Hex(int r, int g, int b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int v : {r, g, b}) {
      hex += kDigits[(v >> 4) & 15];
      hex += kDigits[v & 15];
    }
    return hex;
  }

  void Sgr(const std::vector<int>& n) {
    for (std::size_t i = 0; i < n.size(); ++i) {
      int p = n[i];
      if (p == 0)
        pen_ = ModelPen{};
      else if (p == 1)
        pen_.bold = true;
      else if (p == 4)
        pen_.underline = true;
      else if (p == 5)
        pen_.blink = true;
      else if (p == 7)
        pen_.reverse = true;
      else if (p == 22)
        pen_.bold = false;
      else if (p == 24)
        pen_.underline = false;
      else if (p == 25)
        pen_.blink = false;
      else if (p == 27)
        pen_.reverse = false;
      else if (p >= 30 && p <= 37)
        pen_.fg = "a" + std::to_string(p - 30);
      else if (p >= 90 && p <= 97 && bright_is_bold) {
        pen_.fg = "a" + std::to_string(p - 90);
        pen_.bold = true;
      } else if (p >= 90 && p <= 97)
        pen_.fg = "a" + std::to_string(p - 90 + 8);
      else if (p >= 40 && p <= 47)
        pen_.bg = "a" + std::to_string(p - 40);
      else if ((p == 38 || p == 48) && i + 1 < n.size()) {
        std::string& target = p == 38 ? pen_.fg : pen_.bg;
        if (n[i + 1] == 2 && i + 4 < n.size()) {
          target = Hex(n[i + 2], n[i + 3], n[i + 4]);
          i += 4;
        } else if (n[i + 1] == 5 && i + 2 < n.size()) {
          target = "i" + std::to_string(n[i + 2]);
          i += 2;
        }
      } else {
        unknown_sequences.push_back("SGR " + std::to_string(p));
      }
    }
  }

  std::size_t Glyph(std::string_view bytes, std::size_t i) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < bytes.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    ++glyphs_written;
    int cells = width(c);
    for (int k = 0; k < cells && column_ + k < columns_ && row_ < rows_; ++k) {
      auto at = static_cast<std::size_t>(row_ * columns_ + column_ + k);
      // The right half of a wide glyph shows as a blank.
      cells_[at] = ModelCell{k == 0 ? c : U' ', pen_};
      touched_[at] = true;
    }
    column_ = std::min(column_ + cells, columns_ - 1);
    return i + static_cast<std::size_t>(length);
  }

  int columns_, rows_;
  int column_ = 0, row_ = 0;
  ModelPen pen_;
  std::vector<ModelCell> cells_;
  std::vector<bool> touched_ = std::vector<bool>(cells_.size());
};

}  // namespace zifra::test
