// The product name, the version banner and the help texts that the shell and the tools share.
#pragma once

#include "toolkit/text.h"

namespace zifra::shared {

const toolkit::Text& ProductName();
const toolkit::Text& VersionText();
const toolkit::Text& Banner();
const toolkit::Text& DesktopLine();
const toolkit::Text& HelpChoose();
const toolkit::Text& HelpAnyKey();
const toolkit::Text& HelpEnterValue();

// Sets the version text and the banner built from it; an empty version clears both.
void SetVersionText(const toolkit::Text& version);

}  // namespace zifra::shared
