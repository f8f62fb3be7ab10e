// libvterm as a second terminal for the frame writer's tests: what a screen shows after the bytes,
// cell by cell, with 24-bit colours as RRGGBB.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace zifra::test {

struct LibvtermCell {
  char32_t glyph = U' ';
  std::uint32_t fg = 0;
  std::uint32_t bg = 0;
  bool bold = false, underline = false, blink = false, reverse = false;
};

class LibvtermScreen {
 public:
  // libvterm takes rows before columns, the reverse of this constructor's order.
  LibvtermScreen(int columns, int rows) : vterm_(vterm_new(rows, columns), vterm_free) {
    vterm_set_utf8(vterm_.get(), 1);
    // The screen belongs to the VTerm and goes with it in vterm_free, so it has no owner of its
    // own here.
    screen_ = vterm_obtain_screen(vterm_.get());
    vterm_screen_reset(screen_, 1);
  }
  void Feed(std::string_view bytes) { vterm_input_write(vterm_.get(), bytes.data(), bytes.size()); }
  LibvtermCell At(int column, int row) const {  // 1-based
    VTermScreenCell cell{};
    // libvterm counts from zero, row first: At(10, 1) reads row 0, column 9.
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    // A cell's colour may be a palette index or the default; its rgb fields can be read after this
    // conversion.
    vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
    vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
    auto rgb = [](const VTermColor& c) {
      return static_cast<std::uint32_t>(c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
    };
    // A cell with nothing written in it holds 0 and reads as a space. Combining characters after
    // the first code point are left out.
    return LibvtermCell{cell.chars[0] == 0 ? U' ' : cell.chars[0],
                        rgb(cell.fg),
                        rgb(cell.bg),
                        cell.attrs.bold != 0,
                        cell.attrs.underline != 0,
                        cell.attrs.blink != 0,
                        cell.attrs.reverse != 0};
  }

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  VTermScreen* screen_;
};

}  // namespace zifra::test
