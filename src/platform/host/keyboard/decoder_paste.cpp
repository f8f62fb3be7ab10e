#include "platform/host/keyboard/decoder_paste.h"

#include <string_view>

#include "platform/cp437.h"

namespace zifra::platform::host {
namespace {

constexpr std::string_view kClosing = "\x1b[201~";

// The glyphs of the control codes would type Ctrl keys (code 1 is Ctrl-A, 127 Backspace).
bool Typeable(int cp437) {
  return cp437 >= 0x20 && cp437 != 0x7F;
}

}  // namespace

bool PasteText::Byte(unsigned char byte, std::string& characters) {
  if (byte == static_cast<unsigned char>(kClosing[closing_])) {
    if (++closing_ < kClosing.size()) return false;
    closing_ = 0;
    return true;
  }
  // What looked like the closing sequence was text after all; its Esc is a control character.
  for (std::size_t i = 1; i < closing_; ++i) {
    Content(static_cast<unsigned char>(kClosing[i]), characters);
  }
  closing_ = 0;
  if (byte == static_cast<unsigned char>(kClosing[0])) {
    closing_ = 1;
  } else {
    Content(byte, characters);
  }
  return false;
}

void PasteText::Content(unsigned char byte, std::string& characters) {
  if (byte == '\r' || byte == '\n') line_ended_ = true;
  if (byte < 0x80) {
    utf8_left_ = 0;
    return Character(byte, characters);
  }
  if (byte < 0xC0) {
    // A continuation byte without its lead is dropped.
    if (utf8_left_ == 0) return;
    utf8_value_ = utf8_value_ << 6 | (byte & 0x3F);
    if (--utf8_left_ == 0) Character(utf8_value_, characters);
    return;
  }
  utf8_left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : byte < 0xF8 ? 3 : 0;
  utf8_value_ = byte & (0x3F >> utf8_left_);
}

void PasteText::Character(char32_t c, std::string& characters) {
  if (line_ended_ || count_ >= kMostCharacters) return;
  int code = Cp437FromUnicode(c);
  if (code < 0 || !Typeable(code)) return;
  characters += static_cast<char>(code);
  ++count_;
}

}  // namespace zifra::platform::host
