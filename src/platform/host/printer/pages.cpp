#include "platform/host/printer/pages.h"

#include <algorithm>
#include <cstddef>

namespace zifra::platform::host {
namespace {

constexpr char kEsc = 27;

std::size_t Byte(std::string_view bytes, std::size_t at) {
  return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

// The length of the escape sequence at `at`, parameters and data included, as Epson printers
// read it, so that none of its bytes prints as text or moves the paper.
std::size_t EscapeLength(std::string_view bytes, std::size_t at) {
  constexpr std::string_view kOneParameter = " !%+-/3AIJNQRSUWaijklpqrstwx\x19";
  constexpr std::string_view kTwoParameters = "$?\\ef";
  char command = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
  auto count_at = [&](std::size_t offset) {
    return Byte(bytes, at + offset) + 256 * Byte(bytes, at + offset + 1);
  };
  switch (command) {
    case ':':
      return 5;
    case 'C':  // ESC C NUL n sets the page length in inches
      return Byte(bytes, at + 2) == 0 ? 4 : 3;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit images: a count, then the data
      return 4 + count_at(2);
    case '(':
      return 5 + count_at(3);
    case '*': {
      std::size_t mode = Byte(bytes, at + 2);
      return 5 + count_at(3) * (mode >= 64 ? 6 : mode >= 32 ? 3 : 1);
    }
    case 'B':
    case 'D':
    case 'b': {  // tab stops up to a NUL
      std::size_t end = bytes.find('\0', at + (command == 'b' ? 3 : 2));
      return end == std::string_view::npos ? bytes.size() - at : end + 1 - at;
    }
    default:
      if (command != '\0' && kOneParameter.find(command) != std::string_view::npos) return 3;
      if (command != '\0' && kTwoParameters.find(command) != std::string_view::npos) return 4;
      return 2;
  }
}

class Paper {
 public:
  void Print(unsigned char code) {
    if (column_ == kPrintoutColumns) LineFeed();
    // A blank leaves the paper as it is, even where the head has printed before.
    if (code != 0 && code != ' ' && code != 255) {
      std::vector<std::string>& lines = page_.lines;
      if (lines.size() <= static_cast<std::size_t>(line_)) lines.resize(line_ + 1);
      std::string& text = lines[line_];
      if (text.size() <= static_cast<std::size_t>(column_)) text.resize(column_ + 1, ' ');
      text[column_] = static_cast<char>(code);
    }
    ++column_;
  }

  void CarriageReturn() { column_ = 0; }

  void LineFeed() {
    column_ = 0;
    if (++line_ == kPrintoutLines) FormFeed();
  }

  void FormFeed() {
    pages_.push_back(std::move(page_));
    page_ = {};
    line_ = 0;
    column_ = 0;
  }

  std::vector<PrintoutPage> Sheets() && {
    if (!page_.lines.empty()) pages_.push_back(std::move(page_));
    return std::move(pages_);
  }

 private:
  std::vector<PrintoutPage> pages_;
  PrintoutPage page_;
  int line_ = 0;
  int column_ = 0;
};

}  // namespace

std::vector<PrintoutPage> InterpretPrintout(std::string_view bytes) {
  Paper paper;
  std::size_t at = 0;
  while (at < bytes.size()) {
    unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (byte == kEsc && at + 1 < bytes.size() && bytes[at + 1] == '^') {
      if (at + 2 < bytes.size()) paper.Print(static_cast<unsigned char>(bytes[at + 2]));
      at += 3;
      continue;
    }
    if (byte == kEsc) {
      if (at + 1 < bytes.size() && bytes[at + 1] == '@') paper.CarriageReturn();
      at += std::min(EscapeLength(bytes, at), bytes.size() - at);
      continue;
    }
    switch (byte) {
      case '\r':
        paper.CarriageReturn();
        break;
      case '\n':
        paper.LineFeed();
        break;
      case '\f':
        paper.FormFeed();
        break;
      default:
        if (byte >= ' ' && byte != 127) paper.Print(byte);
    }
    ++at;
  }
  return std::move(paper).Sheets();
}

}  // namespace zifra::platform::host
