/*
 * Runs the calculator as a loop over single keys: it waits until a key of the accepted set comes,
 * hands it to PressKey, which changes the state, and shows the state's number again. Clicks on the
 * pictured keypad arrive as typed keys and take the same path.
 */
#include "calculator/calculator.h"

#include <cstdint>
#include <string_view>

#include "calculator/calculator_keys.h"
#include "calculator/calculator_screen.h"
#include "shared/program_state.h"
#include "toolkit/copy_source.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"

namespace zifra::calculator {
namespace {

constexpr std::string_view kAcceptedKeys = "\b\r\x1B%*+,-./0123456789=CEMPQRSTW_";

bool IsAccepted(std::uint8_t key) {
  return key != 0 && kAcceptedKeys.find(static_cast<char>(key)) != std::string_view::npos;
}

// Extended keys are dropped whole, so that their scan codes never pass for characters.
std::uint8_t ReadAcceptedKey() {
  for (;;) {
    PlaceCursor();
    toolkit::ShowCursor(true);
    std::uint8_t key = toolkit::GetKey();
    toolkit::ShowCursor(false);
    // Capitals are made before the test, since the accepted set and PressKey know letters only as
    // capitals.
    if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
    if (key == 0) toolkit::FlushKeys();
    if (IsAccepted(key)) return key;
  }
}

// The display's number without the blanks around it.
toolkit::Text Shown(const toolkit::Text& display) {
  return toolkit::Trim(display);
}

}  // namespace

void RunCalculator(int frame_color, int back_color) {
  DrawCalculator(frame_color, back_color);
  // KeypadReader notes the position of the current output window, so the window must be open by
  // now.
  toolkit::MouseTargets keypad(KeypadReader());
  shared::SeedRandomFromClock();
  Calculator c;
  ShowDisplay(DisplayText(c));
  // The function refers to c, which is declared first and so outlives it.
  toolkit::CopySource copy([&c] { return Shown(DisplayText(c)); });
  for (;;) {
    toolkit::FlushKeys();
    std::uint8_t key = ReadAcceptedKey();
    if (!PressKey(c, key)) {
      ShowError();
      toolkit::WaitAnyKey();
    }
    ShowDisplay(DisplayText(c));
    // Esc too passes through PressKey and the display before the loop ends.
    if (key == toolkit::keys::kEsc) return;
  }
}

}  // namespace zifra::calculator
