/*
 * Edits a whole number as a string of digits with a separate sign. EditNumber builds a Field and
 * then repeats the same round: read a key, let HandleKey change the field, let Normalize restore
 * its rules, draw it. Enter, Esc or a key from the shared exit set leaves the loop before
 * Normalize runs. The value is returned in each of these cases, so a caller tells them apart by
 * LastExitKey.
 */
#include "toolkit/number_field.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/console.h"
#include "toolkit/dialogs.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

using namespace keys;

namespace console = platform::console;

InputColors input_colors;

// While fresh is set, the start value is shown in its own colour and the first digit typed
// replaces it.
struct Field {
  int column;  // of the sign cell
  int row;
  int digits;
  bool is_signed;
  Text text;
  bool negative = false;
  bool fresh = true;
};

int AfterDigits(const Field& field) {
  return field.column + field.digits + 1;
}

// The field takes digits + 2 cells: the sign, the right-aligned digits and a blank for the cursor.
// The filler is written even when it is empty, because that call also places the cursor for the
// text.
void Draw(const Field& field) {
  const InputColors& c = input_colors;
  SetColors(c.fg, c.bg);
  WriteAt(field.column, field.row, field.negative ? "-" : " ");
  WriteAt(AfterDigits(field), field.row, " ");
  WriteAt(field.column + 1, field.row, Spaces(field.digits - static_cast<int>(field.text.size())));
  SetColors(c.fg, field.fresh ? c.fresh_bg : c.bg);
  console::Write(field.text);
  console::GotoXY(AfterDigits(field), field.row);
}

Text InitialText(long double initial, int digits) {
  Text text = RealToStr(std::round(initial), 0, 0);
  // A start value too long for the field is replaced: 1234 in a three-digit field begins as 0.
  if (static_cast<int>(text.size()) > digits) return "0";
  if (!text.empty() && text.front() == '-') text.erase(0, 1);
  return text;
}

void TypeDigit(Field& field, char digit) {
  if (field.fresh) {
    field.text = "0";
    field.negative = false;
  }
  // A single-digit field replaces its digit, since Normalize would cut an appended one off again.
  if (field.digits == 1) {
    field.text = Text(1, digit);
  } else {
    field.text.push_back(digit);
  }
}

// After every key that did not end the field: at most d digits, no leading zero, never "-0".
void Normalize(Field& field) {
  if (!field.is_signed) field.negative = false;
  field.fresh = false;
  // The surplus digit goes before the leading zero does: with three digits, "123" and a typed 4
  // give "1234" and then "123" again, while "0" and a typed 5 give "05" and then "5".
  if (static_cast<int>(field.text.size()) > field.digits) {
    field.text.erase(static_cast<std::size_t>(field.digits), 1);
  }
  if (!field.text.empty() && field.text.front() == '0') field.text.erase(0, 1);
  if (field.text.empty()) field.text = "0";
  if (field.text.front() == '0') field.negative = false;
}

// Handles one key; true when it ends the field.
bool HandleKey(Field& field, std::uint8_t key, std::uint8_t& ending_key) {
  if (key >= '0' && key <= '9') {
    TypeDigit(field, static_cast<char>(key));
  } else if (key == kBackspace) {
    // On a fresh value Backspace deletes nothing; Normalize then ends the fresh state and the
    // digits stay for editing.
    if (!field.fresh && !field.text.empty()) field.text.pop_back();
  } else if (key == '-' && field.is_signed) {
    if (field.text != Text(static_cast<std::size_t>(field.digits), '0')) {
      field.negative = !field.negative;
    }
  } else if (key == kEnter || key == kEsc) {
    ending_key = key;
    return true;
  } else {
    // A 0 announces an extended key, so the scan code is fetched and compared with the exit keys
    // in its place.
    if (key == 0) key = GetKey();
    if (ExitKeys().test(key)) {
      ending_key = key;
      return true;
    }
  }
  return false;
}

}  // namespace

InputColors& InputFieldColors() {
  return input_colors;
}

std::int32_t EditNumber(int column, int row, int digits, std::string_view label,
                        std::string_view help, long double initial, bool is_signed) {
  Text label_text = Cut(label, kMaxLine);
  Text help_text = Cut(help, kMaxLine);
  // Nine digits at most keep the value within 32 bits for the conversion at the end.
  int d = std::clamp(digits, 1, 9);
  Field field{column + static_cast<int>(label_text.size()), row, d, is_signed,
              InitialText(initial, d)};
  field.negative = initial < 0;
  WriteAtColored(column, row, input_colors.label_fg, input_colors.label_bg, label_text);
  if (field.text.empty()) field.text = "0";
  // A start value such as -0.4 rounds to "0" and must lose its sign here.
  if (field.text == "0" || !is_signed) field.negative = false;
  Draw(field);
  if (!help_text.empty()) ShowHelpLine(help_text, kHelpShow);
  console::GotoXY(AfterDigits(field), row);

  std::uint8_t ending_key = 0;
  while (true) {
    ShowCursor(true);
    std::uint8_t key = GetKey();
    ShowCursor(false);
    if (HandleKey(field, key, ending_key)) break;
    Normalize(field);
    Draw(field);
  }
  field.fresh = false;
  Draw(field);
  // Enter and Esc are reported as 0 unless the caller has put them into the exit set.
  LastExitKey() = ExitKeys().test(ending_key) ? ending_key : 0;
  std::int32_t value = std::stoi(field.text);
  if (!help_text.empty()) ShowHelpLine(help_text, kHelpBlank);
  return field.negative ? -value : value;
}

}  // namespace zifra::toolkit
