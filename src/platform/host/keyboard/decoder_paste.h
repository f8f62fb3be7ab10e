// The text of a bracketed paste (CSI 200 ~ ... CSI 201 ~) as the characters it types: UTF-8
// converted to code page 437, control characters and characters code page 437 lacks left out,
// nothing after the first line end (a paste never presses Enter), at most kMostCharacters.
#pragma once

#include <cstdint>
#include <string>

namespace zifra::platform::host {

class PasteText {
 public:
  static constexpr int kMostCharacters = 4096;

  // Takes the next byte after the opening sequence and appends the characters it completes to
  // `characters` (CP437); true when it ended the closing sequence.
  bool Byte(unsigned char byte, std::string& characters);

 private:
  void Content(unsigned char byte, std::string& characters);
  void Character(char32_t c, std::string& characters);

  // How much of the closing sequence has come.
  std::size_t closing_ = 0;
  char32_t utf8_value_ = 0;
  int utf8_left_ = 0;
  int count_ = 0;
  bool line_ended_ = false;
};

}  // namespace zifra::platform::host
