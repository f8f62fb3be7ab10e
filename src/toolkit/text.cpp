/*
 * Builds and trims the byte strings that go to the text screen, formats numbers, time and date,
 * and looks up files along a directory list. Most functions take a view and return a new text,
 * while two change theirs in place. Padding rests on the clamped repeat function, and real numbers
 * are rounded on their decimal digits rather than by the C library.
 */
#include "toolkit/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/platform.h"

namespace zifra::toolkit {

Text Cut(std::string_view text, std::size_t max) {
  return Text(text.substr(0, max));
}

Text Spaces(int count) {
  return RepeatChar(' ', count);
}

Text RepeatChar(std::uint8_t character, int count) {
  // A negative count gives an empty text. Padding relies on this: it passes width minus length
  // without checking which is larger.
  return Text(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(kMaxText))),
              static_cast<char>(character));
}

Text PadLeft(std::string_view text, int width) {
  return Cut(Spaces(width - static_cast<int>(text.size())) + Text(text), kMaxText);
}

Text Glyph(int code) {
  return Text(1, static_cast<char>(code));
}

Text TwoDigits(unsigned number) {
  Text digits = std::to_string(number);
  return digits.size() == 1 ? "0" + digits : digits;
}

Text TimeString() {
  platform::LocalTime now = platform::TheClock().Now();
  return TwoDigits(static_cast<unsigned>(now.hour)) + ":" +
         TwoDigits(static_cast<unsigned>(now.minute)) + ":" +
         TwoDigits(static_cast<unsigned>(now.second));
}

Text DateString() {
  platform::LocalTime now = platform::TheClock().Now();
  return TwoDigits(static_cast<unsigned>(now.day)) + "." +
         TwoDigits(static_cast<unsigned>(now.month)) + "." + std::to_string(now.year);
}

// Works on CP437 codes, one byte to one byte, so a text keeps its length. Characters without a
// case here, the sharp s among them, come back unchanged.
std::uint8_t UpCaseGerman(std::uint8_t character) {
  switch (character) {
    case 132:
      return 142;  // ä
    case 148:
      return 153;  // ö
    case 129:
      return 154;  // ü
    default:
      break;
  }
  if (character >= 'a' && character <= 'z') return static_cast<std::uint8_t>(character - 32);
  return character;
}

Text UpperCase(std::string_view text) {
  Text upper;
  for (char ch : text)
    upper.push_back(static_cast<char>(UpCaseGerman(static_cast<std::uint8_t>(ch))));
  return upper;
}

Text TrimRight(std::string_view text) {
  while (!text.empty()) {
    auto last = static_cast<std::uint8_t>(text.back());
    if (last != 0 && last != ' ' && last != 255) break;
    text.remove_suffix(1);
  }
  return Text(text);
}

Text Trim(std::string_view text) {
  Text trimmed = TrimRight(text);
  // After TrimRight a text is either empty or ends in a non-blank, so the search fails only on an
  // empty text, where the erase does nothing.
  trimmed.erase(0, trimmed.find_first_not_of(' '));
  return trimmed;
}

void OverwriteAt(Text& text, std::string_view insertion, std::size_t position) {
  // The sum of both lengths must stay below 255, even where overwriting would not lengthen the
  // text; otherwise nothing changes. XY at position 2 turns abcdef into abXYef.
  if (text.size() + insertion.size() >= kMaxText) return;
  if (position < text.size()) {
    text.erase(position, insertion.size());
    text.insert(position, insertion);
  } else {
    text.append(insertion);
  }
}

void Truncate(Text& text, std::size_t max) {
  if (text.size() > max) text.resize(max);
}

namespace {

// Digits after the rounding place that are kept so that the first of them decides the rounding:
// formatting with just the shown places would round a ...4999 that lies close below a half up.
constexpr int kGuardDigits = 25;

std::string Formatted(long double magnitude, int places) {
  // The first call only measures; the extra byte is for the terminating zero, which pop_back then
  // removes.
  int length = std::snprintf(nullptr, 0, "%.*Lf", places, magnitude);
  if (length < 0) return std::string();
  std::string number(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(number.data(), number.size(), "%.*Lf", places, magnitude);
  number.pop_back();
  return number;
}

// Adds one unit in the last digit of a decimal text, carrying through nines and the point.
void IncrementLastDigit(std::string& number) {
  for (auto digit = number.rbegin(); digit != number.rend(); ++digit) {
    if (*digit == '.') continue;
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  // Reached when no digit could absorb the carry: 9.99 has become 0.00 and now turns into 10.00.
  number.insert(number.begin(), '1');
}

// The magnitude with places decimals, halves rounded up (away from zero for the signed value).
std::string RoundedHalfUp(long double magnitude, int places) {
  std::string number = Formatted(magnitude, places + kGuardDigits);
  // Must come before the length arithmetic, since the text for infinity or NaN is shorter than the
  // guard digits.
  if (number.empty() || !std::isfinite(magnitude)) return Formatted(magnitude, places);
  // Without places the point goes too. 2.5 with 0 places has 27 characters, so kept is 1, the
  // digit behind the point is 5, and 2 becomes 3. 0.125 with 2 places keeps 0.12 and becomes 0.13.
  std::size_t kept = number.size() - kGuardDigits - (places == 0 ? 1 : 0);
  bool up = number[kept + (places == 0 ? 1 : 0)] >= '5';
  number.resize(kept);
  if (up) IncrementLastDigit(number);
  return number;
}

}  // namespace

Text RealToStr(long double value, int width, int decimals) {
  int places = std::clamp(decimals, 0, static_cast<int>(kMaxText));
  Text number = RoundedHalfUp(std::fabs(value), places);
  // The sign comes from the value, not from the rounded digits: -0.001 with two decimals gives
  // -0.00.
  if (std::signbit(value) && !std::isnan(value)) number.insert(number.begin(), '-');
  int length = static_cast<int>(number.size());
  return Cut(Spaces(width - length) + number, kMaxText);
}

Text IntToStr(long long value) {
  return std::to_string(value);
}

Text FindOnPath(std::string_view file, std::string_view directories) {
  auto exists = [](std::string_view path) {
    return platform::TheSystem().Entry(path) == platform::EntryKind::kFile;
  };
  if (exists(file)) return Text(file);
  while (!directories.empty()) {
    std::size_t end = std::min(directories.find(':'), directories.size());
    std::string_view directory = directories.substr(0, end);
    // Drops the directory and its colon; the minimum covers the last directory, which has no colon
    // behind it.
    directories.remove_prefix(std::min(end + 1, directories.size()));
    if (directory.empty()) continue;
    Text path(directory);
    if (path.back() != '/') path.push_back('/');
    path.append(file);
    if (exists(path)) return path;
  }
  return Text();
}

}  // namespace zifra::toolkit
