/*
 * Draws the calculator's window and translates mouse cells into the keys they stand for. Two
 * tables, the function buttons and the keypad captions, serve both the drawing and the hit test in
 * KeyAt, so a change to a table moves the picture and its clickable area together. Positions count
 * from 1 inside the window; KeypadReader converts screen cells with the window position it took
 * when it was made.
 */
#include "calculator/calculator_screen.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "toolkit/dialogs.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::calculator {
namespace {

using toolkit::Spaces;
using toolkit::Text;

using namespace pc_color;

constexpr int kDisplayColumn = 7, kDisplayRow = 2;
constexpr int kDisplayWidth = 27;  // the number; one blank follows

// The key letter stays in every language; it is lit wherever it stands in the text.
struct FunctionButton {
  int column, row;
  const char* text;
  // Lit in the text and typed by a click; a capital, because HotLetterPosition looks for it in
  // upper-cased text.
  char key;
};

constexpr FunctionButton kFunctionButtons[] = {
    {7, 4, TrMark(" Wurzel "), 'W'}, {18, 4, TrMark(" Quadrat "), 'Q'},
    {31, 4, TrMark(" Pi "), 'P'},    {7, 6, TrMark(" Sin "), 'S'},
    {14, 6, TrMark(" Cos "), 'C'},   {22, 6, TrMark(" Tan "), 'T'},
    {29, 6, TrMark(" Rand "), 'R'},
};

constexpr int kKeypadRows = 5, kKeypadColumns = 4;
constexpr int kFirstKeyRow = 9, kKeyRowStep = 2, kKeyColumnStep = 7;
// Character 26 is the arrow of Backspace, 246 the division sign.
constexpr const char* kKeyTexts[kKeypadRows][kKeypadColumns] = {
    {"E", "\x1A", "%", " M "}, {"7", "8", "9", " \xF6 "}, {"4", "5", "6", " * "},
    {"1", "2", "3", " - "},    {"0", ",", "=", " + "},
};

// Counts from 1; the letter in either case.
int HotLetterPosition(const Text& text, char key) {
  // In " Wurzel " the W stands at index 1, which gives 2; a translation without the letter gives
  // 0.
  std::size_t found = toolkit::UpperCase(text).find(key);
  return found == Text::npos ? 0 : static_cast<int>(found) + 1;
}

void DrawFunctionButtons(int back_color) {
  for (const FunctionButton& button : kFunctionButtons) {
    Text text = Tr(button.text);
    toolkit::HotkeyLabel(button.column, button.row, kYellow, kBlue, kWhite, back_color, true, text,
                         HotLetterPosition(text, button.key));
  }
}

void DrawKeypad(int back_color) {
  bool color = toolkit::IsColorDisplay();
  for (int row = 0; row < kKeypadRows; ++row) {
    for (int column = 0; column < kKeypadColumns; ++column) {
      // Two blanks on each side make E five cells wide and " M " seven. KeyAt adds the same 4 to
      // its width; if one changes without the other, clicks no longer match the drawn key.
      Text caption = "  " + Text(kKeyTexts[row][column]) + "  ";
      int x = kKeyColumnStep * (column + 1);
      int y = kFirstKeyRow + kKeyRowStep * row;
      toolkit::WriteAtColored(x, y, color ? kYellow : kBlack, color ? kBlue : kLightGrey, caption);
      toolkit::ButtonShadow(x, y, static_cast<int>(caption.size()), back_color);
    }
  }
}

// The key a pictured key types: its caption's character; the arrow is Backspace, the division
// sign the slash.
std::uint8_t KeypadKey(const char* text) {
  Text caption = toolkit::Trim(text);
  if (caption == "\x1A") return toolkit::keys::kBackspace;
  if (caption == "\xF6") return '/';
  return static_cast<std::uint8_t>(caption[0]);
}

// The key under a cell of the window, 0 for none.
std::uint8_t KeyAt(int column, int row) {
  for (const FunctionButton& button : kFunctionButtons) {
    // Measured on the translated text, so the clickable width follows the language shown.
    int width = static_cast<int>(Tr(button.text).size());
    if (row == button.row && column >= button.column && column < button.column + width) {
      return static_cast<std::uint8_t>(button.key);
    }
  }
  for (int r = 0; r < kKeypadRows; ++r) {
    for (int c = 0; c < kKeypadColumns; ++c) {
      int x = kKeyColumnStep * (c + 1);
      int width = static_cast<int>(Text(kKeyTexts[r][c]).size()) + 4;
      // The 8 has r = 1 and c = 1, hence row 11 and columns 14 to 18; the gaps between keys belong
      // to none.
      if (row == kFirstKeyRow + kKeyRowStep * r && column >= x && column < x + width) {
        return KeypadKey(kKeyTexts[r][c]);
      }
    }
  }
  return 0;
}

}  // namespace

toolkit::MouseReader KeypadReader() {
  platform::console::Rect window = platform::console::Window();
  return [window](const toolkit::MouseEvent& event) -> std::optional<toolkit::MouseKeys> {
    // A click in the column window.left becomes column 1, as the tables count.
    std::uint8_t key = KeyAt(event.column - window.left + 1, event.row - window.top + 1);
    if (key == 0) return std::nullopt;
    // Over a key, every event but LeftUp gets an empty answer, so that one click types its key
    // once.
    if (!toolkit::LeftUp(event)) return toolkit::MouseKeys{};
    return toolkit::MouseKeys{toolkit::TypedKey(key)};
  };
}

void DrawCalculator(int frame_color, int back_color) {
  toolkit::OpenWindow(21, 4, 60, 21, back_color, frame_color, true, Tr(" Rechner "));
  toolkit::ShowHelpLine(Tr("Gewünschte Taste der Taschenrechner-Tastatur betätigen"_cp),
                        toolkit::kHelpShow);
  DrawFunctionButtons(back_color);
  toolkit::WriteAtColored(7, 8, kYellow, back_color, toolkit::RepeatChar(196, 29));
  DrawKeypad(back_color);
}

void ShowDisplay(std::string_view number) {
  // The field is written whole, 28 cells, so a short number leaves nothing of a longer one: four
  // characters get 23 blanks before them. The number must not be longer than kDisplayWidth.
  toolkit::WriteAtColored(
      kDisplayColumn, kDisplayRow, kWhite, kBlue,
      Spaces(kDisplayWidth - static_cast<int>(number.size())) + Text(number) + " ");
}

void ShowError() {
  // The text stays until the next ShowDisplay, so the caller decides how long it is seen.
  platform::console::WriteChar(7);
  ShowDisplay(Tr("Fehler"));
}

void PlaceCursor() {
  // Column 34, the blank that ShowDisplay writes last.
  platform::console::GotoXY(kDisplayColumn + kDisplayWidth, kDisplayRow);
}

}  // namespace zifra::calculator
