/*
 * Turns key presses into changes of a Calculator that holds one waiting operator. Typing edits the
 * entry text; an operator key reads that text as the right operand, carries out the operator
 * waiting from before and then waits itself, with the new display as its left operand. Results go
 * through the display text, so the next step computes with the digits shown. The keys 2 + 3 * 4 =
 * therefore give 20.
 */
#include "calculator/calculator_keys.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "calculator/calculator_numbers.h"
#include "chartools/real6.h"
#include "platform/platform.h"
#include "toolkit/key_codes.h"

namespace zifra::calculator {
namespace {

using toolkit::Text;

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kStraightAngle = 180.0F;
constexpr long double kHundred = 100.0F;
constexpr char kShownPi[] = "3.14159265359";
constexpr int kRandomLimit = 1000;

long double DisplayValue(const Calculator& c) {
  return ReadDisplayValue(DisplayText(c));
}

// On failure the whole state is cleared. On success entry_active stays as it was, so the result of
// a function still counts as an entry for the next operator.
bool ShowResult(Calculator& c, long double result) {
  std::optional<ShownNumber> shown = ShowAsResult(result);
  if (!shown) {
    Clear(c);
    return false;
  }
  c.sign = shown->sign;
  c.entry = shown->entry;
  return true;
}

void StartTypedNumber(Calculator& c) {
  if (c.entry_active) return;
  c.entry = "0";
  c.sign = ' ';
  c.entry_active = true;
}

void TypeDigit(Calculator& c, char digit) {
  StartTypedNumber(c);
  // A lone 0 is only a placeholder and gives way to the digit: 0, 0, 7 shows 7, while the zero of
  // "0." stays.
  if (c.entry == "0") c.entry.clear();
  if (c.entry.size() < kEntryLength) c.entry.push_back(digit);
}

void TypePoint(Calculator& c) {
  StartTypedNumber(c);
  if (c.entry.find('.') == Text::npos && c.entry.size() < kEntryLength) c.entry.push_back('.');
}

void TypeBackspace(Calculator& c) {
  StartTypedNumber(c);
  // The entry never becomes empty. After a result StartTypedNumber has already put "0" here, so
  // Backspace wipes the result as a whole.
  if (c.entry.size() == 1) {
    c.entry = "0";
  } else {
    c.entry.pop_back();
  }
}

void ChangeSign(Calculator& c) {
  bool zero = c.entry == "0" || c.entry == "0.";
  c.sign = c.sign == ' ' && !zero ? '-' : ' ';
}

void SetNumber(Calculator& c, const Text& number) {
  c.entry = number;
  c.entry_active = true;
}

// Sine, cosine and tangent of degrees, the square and the root of the shown number.
bool ApplyFunction(Calculator& c, std::uint8_t key) {
  // Right after an operator key, = included, there is no active entry and a function key does
  // nothing.
  if (!c.entry_active) return true;
  long double x = DisplayValue(c);
  long double radians = x * kPi / kStraightAngle;
  switch (key) {
    case 'S':
      return ShowResult(c, std::sin(radians));
    case 'C':
      return ShowResult(c, std::cos(radians));
    case 'T':
      // At 90 degrees the cosine is so close to zero that the quotient passes the display's limit,
      // and the key ends as an error.
      return ShowResult(c, std::sin(radians) / std::cos(radians));
    case 'Q':
      return ShowResult(c, x * x);
    default:
      return x > 0 ? ShowResult(c, std::sqrt(x)) : true;
  }
}

void ApplyPercent(Calculator& c) {
  if (c.pending_op == '+' || c.pending_op == '-') {
    // With + and - the percentage is taken of the left operand: 200 + 10 % makes the right one 20
    // and the result 220.
    c.right = chartools::RoundToReal6(c.left * c.right / kHundred);
  } else if (c.pending_op == '*' || c.pending_op == '/') {
    c.right = chartools::RoundToReal6(c.right / kHundred);
  }
}

bool CarryOutPending(Calculator& c) {
  switch (c.pending_op) {
    case '+':
      return ShowResult(c, c.left + c.right);
    case '-':
      return ShowResult(c, c.left - c.right);
    case '*':
      return ShowResult(c, c.left * c.right);
    case '/':
      if (c.right != 0) return ShowResult(c, c.left / c.right);
      Clear(c);
      return false;
    default:
      return true;
  }
}

bool Operate(Calculator& c, std::uint8_t key) {
  bool ok = true;
  // Without a new entry the key just replaces the waiting operator: 5 + * 3 = gives 15.
  if (c.entry_active) {
    c.entry_active = false;
    c.right = DisplayValue(c);
    if (key == '%') ApplyPercent(c);
    ok = CarryOutPending(c);
  }
  // Set after CarryOutPending, which still needs the old operator and resets it to '=' when it
  // clears the state.
  c.pending_op = key;
  c.left = DisplayValue(c);
  return ok;
}

bool IsOperator(std::uint8_t key) {
  return key == toolkit::keys::kEnter ||
         std::string_view("+-*/=%").find(static_cast<char>(key)) != std::string_view::npos;
}

bool IsFunction(std::uint8_t key) {
  return std::string_view("SCTQW").find(static_cast<char>(key)) != std::string_view::npos;
}

// The keys that type, change or replace the shown number.
void PressNumberKey(Calculator& c, std::uint8_t key) {
  if (key >= '0' && key <= '9') {
    TypeDigit(c, static_cast<char>(key));
    return;
  }
  switch (key) {
    case '.':
    case ',':
      TypePoint(c);
      break;
    case toolkit::keys::kBackspace:
      TypeBackspace(c);
      break;
    case 'M':
    case '_':
      ChangeSign(c);
      break;
    case 'E':
      Clear(c);
      break;
    case 'R':
      SetNumber(c, toolkit::IntToStr(platform::Random(kRandomLimit)));
      break;
    case 'P':
      // Pi can start a number but does not replace one being typed.
      if (!c.entry_active) SetNumber(c, kShownPi);
      break;
    default:
      break;
  }
}

}  // namespace

void Clear(Calculator& c) {
  c.entry = "0";
  c.sign = ' ';
  c.pending_op = '=';
  c.entry_active = false;
}

Text DisplayText(const Calculator& c) {
  return c.sign + c.entry;
}

bool PressKey(Calculator& c, std::uint8_t key) {
  if (IsOperator(key)) return Operate(c, key);
  if (IsFunction(key)) return ApplyFunction(c, key);
  PressNumberKey(c, key);
  return true;
}

}  // namespace zifra::calculator
