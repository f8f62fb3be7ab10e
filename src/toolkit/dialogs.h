// Buttons, the OK box, labels with a hotkey letter and the yes/no question, drawn into the
// caller's window; and the toolkit-wide exit keys with which callers end lists and fields.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

namespace zifra::toolkit {

using KeySet = std::bitset<256>;

// The keys that end a waiting button, a pick list or a number field; empty at start-up.
KeySet& ExitKeys();
// The key that ended the last button, list or field.
std::uint8_t& LastExitKey();
// Empties both, as at start-up.
void ResetDialogs();

void ButtonShadow(int column, int row, int width, int color);
void Button(int column, int row, int foreground, int background, int shadow_color, bool active,
            bool with_shadow, bool wait_for_key, std::string_view text, std::string_view help);
void MessageBox(int column, int row, int foreground, int background, int shadow_color, bool active,
                bool with_shadow, bool wait_for_key, std::string_view help);
// hotkey_position counts from 1.
void HotkeyLabel(int column, int row, int foreground, int background, int hotkey_foreground,
                 int shadow_color, bool with_shadow, std::string_view text, int hotkey_position);
// True for "Ja", false for "Nein".
bool AskYesNo(int column, int row, int gap, int selected_foreground, int unselected_foreground,
              int button_background, int hotkey_foreground, int shadow_color, bool with_shadow,
              bool initially_yes, std::string_view help);

}  // namespace zifra::toolkit
