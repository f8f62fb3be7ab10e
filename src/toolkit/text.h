// Texts and the string builders that screen lines are composed of. A text is CP437 bytes of at
// most 255 characters; builders keep the first 255 of a longer result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zifra::toolkit {

using Text = std::string;

inline constexpr std::size_t kMaxText = 255;
// Most screen operations take at most one screen line of a text.
inline constexpr std::size_t kMaxLine = 80;

// The first max characters of text.
Text Cut(std::string_view text, std::size_t max);

Text Spaces(int count);
Text RepeatChar(std::uint8_t character, int count);
// The text with blanks in front up to width; a longer text stays as it is.
Text PadLeft(std::string_view text, int width);
// The one character of code as a text.
Text Glyph(int code);
Text TwoDigits(unsigned number);
Text TimeString();
Text DateString();
std::uint8_t UpCaseGerman(std::uint8_t character);
Text UpperCase(std::string_view text);
Text TrimRight(std::string_view text);
// TrimRight, and the blanks before the text gone too.
Text Trim(std::string_view text);
// position counts from 0.
void OverwriteAt(Text& text, std::string_view insertion, std::size_t position);
void Truncate(Text& text, std::size_t max);
// Fixed-point text with decimals digits after the point, padded on the left to width.
Text RealToStr(long double value, int width, int decimals);
// Plain decimal text of a whole number.
Text IntToStr(long long value);
// The path under which file exists, trying it alone and then in each directory of the
// colon-separated list; empty when none holds it. A directory never counts.
Text FindOnPath(std::string_view file, std::string_view directories);

}  // namespace zifra::toolkit
