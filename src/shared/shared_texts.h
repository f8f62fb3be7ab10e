// The product name, the version banner and the help texts that the shell and the tools share.
#pragma once

#include "toolkit/text.h"

namespace zifra::shared {

const toolkit::Text& ProductName();
const toolkit::Text& VersionText();
const toolkit::Text& Banner();
const toolkit::Text& DesktopLine();
// The shared help texts, in the language spoken.
toolkit::Text HelpChoose();
toolkit::Text HelpAnyKey();
toolkit::Text HelpEnterValue();

// Sets the version text and the banner built from it; an empty version clears both.
void SetVersionText(const toolkit::Text& version);

}  // namespace zifra::shared
