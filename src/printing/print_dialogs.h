// The dialogs around a print command: the confirmation that also makes sure the printer
// answers, and the box that reports a print that failed on the way.
#pragma once

#include <string_view>

namespace zifra::printing {

// Asks whether to print, with title as the command's name, and tries the printer until it
// answers or the user declines. True leaves the progress window open with the cursor on its
// third row; false leaves the question on the screen for the caller to restore.
bool ConfirmPrint(std::string_view title);

// Tells the user that the print broke off; returns after a key, with the screen as before.
void ReportPrintError();

}  // namespace zifra::printing
