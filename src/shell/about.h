// The about screen, the quit question and the farewell screen.
#pragma once

namespace zifra::shell {

// With the OK button it waits for a key; without it is the farewell screen and returns at once.
void ShowAbout(bool with_ok_button);
// Returns when the answer is "Nein"; ends the program when it is "Ja".
void AskQuit();

}  // namespace zifra::shell
