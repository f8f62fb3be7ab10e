// The print commands of the "Drucken" menu: the character table in decimal or hexadecimal,
// the colour table and the colour attribute table on LPT1.
#pragma once

namespace zifra::printing {

// Each asks first and returns to the caller, which restores the screen; a character table can
// be aborted with Esc.
void PrintAsciiTable(bool hexadecimal);
void PrintColorTable();
// Can be aborted with Esc.
void PrintColorAttributes();

}  // namespace zifra::printing
