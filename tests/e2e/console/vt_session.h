// The built program on a free Linux virtual console: keys pushed into the console's input queue,
// the cells and attributes read back from its /dev/vcsaN.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zifra::test {

class VtSession {
 public:
  // Takes the first free virtual console; Usable() tells whether that worked and, if not, why.
  VtSession();
  ~VtSession();
  VtSession(const VtSession&) = delete;
  VtSession& operator=(const VtSession&) = delete;

  bool Usable() const { return why_not_.empty(); }
  const std::string& WhyNot() const { return why_not_; }
  int Number() const { return number_; }

  // Starts the program with TERM=linux; false when it could not be started.
  bool Start(const std::string& binary);
  // Puts the bytes into the console's input queue as if typed; false when the kernel refuses.
  bool Type(std::string_view bytes);

  struct Cells {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> bytes;  // character (font position) and attribute per cell
    std::uint8_t CharAt(int column, int row) const {  // 0-based
      return bytes[static_cast<std::size_t>((row * columns + column) * 2)];
    }
    std::uint8_t AttrAt(int column, int row) const {
      return bytes[static_cast<std::size_t>((row * columns + column) * 2 + 1)];
    }
  };
  Cells Read() const;
  // The Unicode characters the console's font shows at a position, from its Unicode map.
  const std::set<char32_t>& GlyphsAt(std::uint8_t position) const { return font_glyphs_[position]; }

 private:
  bool Claim(int number);
  void ReadFontMap();

  std::string why_not_;
  int number_ = -1;
  int tty_ = -1;
  int vcsa_ = -1;
  pid_t child_ = -1;
  std::array<std::set<char32_t>, 256> font_glyphs_;
};

}  // namespace zifra::test
