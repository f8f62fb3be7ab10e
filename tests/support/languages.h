// Running the program in English on the virtual platform, and comparing an English screen with
// the German one: the texts change, the frames, fields and shadows must not.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/devices.h"

namespace zifra::test {

// Speaks English with the catalogue the build made; fails the test when it cannot be read.
void SpeakEnglish();
// The same with the pseudo-language's catalogue, in which every text fills its budget with
// accented letters and ends in "ÿ".
void SpeakPseudo();

// Message id (context, '\x04' and id where it has a context) and text, both UTF-8.
using CatalogueEntries = std::vector<std::pair<std::string, std::string>>;
// A catalogue as msgfmt writes it: header, then the tables of originals and translations, then
// the texts. Big-endian when asked, as a catalogue made on such a machine is.
std::string CatalogueOf(const CatalogueEntries& entries, bool big_endian = false);

// A copy of the console's screen now.
platform::ScreenBuffer ScreenNow();

// Every cell where the English screen leaves the German screen's frame: a box, shadow or block
// glyph that moved or changed colour, or a cell whose background differs. Empty when none.
std::string FrameDifferences(const platform::ScreenBuffer& german,
                             const platform::ScreenBuffer& english);

// Beside the frame differences: every text of the pseudo-language cut short of its last letter,
// and every German word of four letters or more still standing where the German screen has it.
std::string PseudoDifferences(const platform::ScreenBuffer& german,
                              const platform::ScreenBuffer& pseudo);

}  // namespace zifra::test
