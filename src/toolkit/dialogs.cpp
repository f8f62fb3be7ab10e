/*
 * Draws buttons and questions into the current window and loops on GetKey until a key settles
 * them. Clicks take the same path: during a wait a MouseTargets reader turns a release on a button
 * into the key that presses it, so the loops handle keys only. The exit key set is shared state:
 * Button waits on it and fills it when empty, MessageBox swaps it out for its own wait, and
 * AskYesNo clears it and decides by its own keys.
 */
#include "toolkit/dialogs.h"

#include <utility>

#include "platform/console.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;

constexpr char kHalfBlock = '\xDC';
constexpr int kYesNoWidth = 12;

KeySet exit_keys;
std::uint8_t last_exit_key = 0;

KeySet AllKeys() {
  KeySet keys;
  keys.set();
  // Zero stays out because GetKey gives it ahead of an extended key's scan code: F1 arrives as 0,
  // then 59, and the wait must end on 59 instead of leaving it for the next reader.
  keys.reset(0);
  return keys;
}

// Whether a click is on a button of the given width at a cell of the caller's window.
bool OnButton(const MouseEvent& event, const console::Rect& window, int column, int row,
              int width) {
  // Both counts start at 1: column 5 of a window that begins at screen column 10 is screen column
  // 14.
  int left = window.left + column - 1;
  int top = window.top + row - 1;
  return Inside(event, left, top, left + width - 1, top);
}

// A click on the button is Enter, where Enter ends it.
MouseReader ButtonReader(int column, int row, int width) {
  console::Rect window = console::Window();
  return [=](const MouseEvent& event) -> std::optional<MouseKeys> {
    if (!OnButton(event, window, column, row, width)) return std::nullopt;
    // The empty list swallows the event, whereas nullopt lets the help line read it. The exit keys
    // are looked up at the click, not when the reader is made.
    if (!LeftUp(event) || !exit_keys.test(keys::kEnter)) return MouseKeys{};
    return MouseKeys{TypedKey(keys::kEnter)};
  };
}

void WaitForExitKey(int column, int row, int width) {
  MouseTargets targets(ButtonReader(column, row, width));
  std::uint8_t key = GetKey();
  while (!exit_keys.test(key)) key = GetKey();
  last_exit_key = key;
}

struct YesNoColors {
  int selected, unselected, background, hotkey;
};

// The chosen button shows its word between brackets, the other between blanks; the word is
// centred in the button, and its first letter, the hotkey, is coloured with the blanks before it.
void DrawChoice(int column, int row, const Text& word, bool chosen, const YesNoColors& colors,
                bool color_display) {
  int foreground = chosen ? colors.selected : colors.unselected;
  int inside = kYesNoWidth - 2;
  // The cell of the first letter, counted from 0 at the left bracket. "Ja" gives 1 + (10 - 2) / 2
  // = 5: J in cell 5, the rest from cell 6 padded up to cell 10, the right bracket in cell 11. The
  // word must not be empty, since substr(1) would throw.
  int hotkey_at = 1 + (inside - static_cast<int>(word.size())) / 2;
  WriteAtColored(column, row, color_display ? colors.hotkey : foreground, colors.background,
                 Spaces(hotkey_at) + word.substr(0, 1));
  SetColors(foreground, colors.background);
  WriteAt(column, row, chosen ? "[" : " ");
  Text rest = word.substr(1);
  WriteAt(column + hotkey_at + 1, row,
          rest + Spaces(inside - hotkey_at - static_cast<int>(rest.size())));
  WriteAt(column + kYesNoWidth - 1, row, chosen ? "]" : " ");
}

// A word's hotkey answers in either case.
bool IsHotkeyOf(std::uint8_t key, const Text& word) {
  return key != 0 && !word.empty() && UpCaseGerman(key) == UpCaseGerman(word[0]);
}

bool IsArrowCode(std::uint8_t key) {
  return key == 72 || key == 77 || key == 80 || key == 75;
}

}  // namespace

KeySet& ExitKeys() {
  return exit_keys;
}
std::uint8_t& LastExitKey() {
  return last_exit_key;
}

void ResetDialogs() {
  exit_keys.reset();
  last_exit_key = 0;
}

void ButtonShadow(int column, int row, int width, int color) {
  if (!IsColorDisplay()) return;
  // The half block fills the lower half of a cell. Below the button that half has the surrounding
  // colour and the upper half is black; to the right the colours are swapped. The shadow thus
  // looks half a cell high and meets at column + width.
  WriteAtColored(column + 1, row + 1, color, 0, RepeatChar(kHalfBlock, width));
  WriteAtColored(column + width, row, 0, color, Text(1, kHalfBlock));
}

void Button(int column, int row, int foreground, int background, int shadow_color, bool active,
            bool with_shadow, bool wait_for_key, std::string_view text, std::string_view help) {
  Text label = Cut(text, kMaxLine);
  Text help_text = Cut(help, kMaxLine);
  if (active && !help_text.empty()) ShowHelpLine(help_text, kHelpShow);
  // The filled set outlasts this call, so later waits on it also end on any key until a caller
  // changes it.
  if (exit_keys.none()) exit_keys = AllKeys();
  if (!active) {
    SetColors(pc_color::kBlack, background);
    label = " " + label + " ";
  } else {
    if (IsColorDisplay()) {
      SetColors(foreground, background);
    } else {
      SetColors(pc_color::kBlack, pc_color::kLightGrey);
    }
    label = "[" + label + "]";
  }
  WriteAt(column, row, label);
  if (with_shadow) ButtonShadow(column, row, static_cast<int>(label.size()), shadow_color);
  // Keys typed before the button was drawn must not press it; the second flush keeps surplus ones
  // from the next reader.
  FlushKeys();
  if (wait_for_key) WaitForExitKey(column, row, static_cast<int>(label.size()));
  FlushKeys();
}

void MessageBox(int column, int row, int foreground, int background, int shadow_color, bool active,
                bool with_shadow, bool wait_for_key, std::string_view help) {
  KeySet callers_keys = exit_keys;
  // With the set empty, Button accepts every key, so any key closes the box. The caller's set is
  // put back afterwards, while the last exit key keeps the one that closed it.
  exit_keys.reset();
  Button(column, row, foreground, background, shadow_color, active, with_shadow, wait_for_key,
         "    OK    ", help);
  exit_keys = callers_keys;
}

void HotkeyLabel(int column, int row, int foreground, int background, int hotkey_foreground,
                 int shadow_color, bool with_shadow, std::string_view text, int hotkey_position) {
  Text label = Cut(text, kMaxLine);
  console::GotoXY(column, row);
  for (std::size_t i = 0; i < label.size(); ++i) {
    bool hotkey = static_cast<int>(i) + 1 == hotkey_position;
    SetColors(hotkey ? hotkey_foreground : foreground, background);
    console::WriteChar(static_cast<std::uint8_t>(label[i]));
  }
  if (with_shadow) ButtonShadow(column, row, static_cast<int>(label.size()), shadow_color);
}

bool AskYesNo(int column, int row, int gap, int selected_foreground, int unselected_foreground,
              int button_background, int hotkey_foreground, int shadow_color, bool with_shadow,
              bool initially_yes, std::string_view help) {
  Text help_text = Cut(help, kMaxLine);
  // The caller's set is not restored here, so a caller that needs its own exit keys sets them
  // again after the question.
  exit_keys.reset();
  if (!help_text.empty()) ShowHelpLine(help_text, kHelpShow);
  bool color_display = IsColorDisplay();
  YesNoColors colors{selected_foreground, unselected_foreground, button_background,
                     hotkey_foreground};
  if (!color_display) colors = YesNoColors{0, 2, 7, 10};
  // The gap includes two cells of the first button, which is 12 wide: a gap of 4 leaves two free
  // cells between the buttons.
  int no_column = column + gap + 10;
  if (with_shadow) {
    ButtonShadow(column, row, kYesNoWidth, shadow_color);
    ButtonShadow(no_column, row, kYesNoWidth, shadow_color);
  }
  // The buttons' words, whose first letters answer the question.
  // TRANSLATORS: up to 10 cells
  Text yes_word = TrIn("button", "Ja");
  Text no_word = TrIn("button", "Nein");
  bool yes = initially_yes;
  bool answered = false;
  // A click on a button is its hotkey.
  console::Rect window = console::Window();
  MouseTargets targets([&](const MouseEvent& event) -> std::optional<MouseKeys> {
    for (auto [left, word] : {std::pair{column, &yes_word}, std::pair{no_column, &no_word}}) {
      if (!OnButton(event, window, left, row, kYesNoWidth)) continue;
      if (!LeftUp(event)) return MouseKeys{};
      return MouseKeys{TypedKey(static_cast<std::uint8_t>((*word)[0]))};
    }
    return std::nullopt;
  });
  while (true) {
    DrawChoice(column, row, yes_word, yes, colors, color_display);
    DrawChoice(no_column, row, no_word, !yes, colors, color_display);
    // A hotkey or Esc goes round once more so that the chosen button is drawn before the return;
    // Enter confirms what is already shown.
    if (answered) return yes;
    std::uint8_t key = GetKey();
    // Only Esc is recorded. Other answers leave the old value, so a caller that tells Esc from
    // "Nein" by it clears it first.
    if (key == keys::kEsc) last_exit_key = keys::kEsc;
    if (IsHotkeyOf(key, yes_word)) {
      yes = answered = true;
    } else if (key == keys::kEsc || IsHotkeyOf(key, no_word)) {
      yes = false;
      answered = true;
    } else if (key == keys::kTab || key == keys::kSpace) {
      yes = !yes;
    } else if (key == keys::kEnter) {
      return yes;
    }
    // No branch above takes a 0, so the scan code is fetched here and tested only as an arrow,
    // never as a hotkey letter. With two buttons each arrow simply switches.
    if (key == 0) key = GetKey();
    if (IsArrowCode(key)) yes = !yes;
  }
}

}  // namespace zifra::toolkit
