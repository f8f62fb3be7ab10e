// The program's texts in the language it speaks. The German texts as they stand in the code are
// the keys (gettext's message ids), so German needs no catalogue; every other language comes from
// a gettext catalogue (.mo), whose UTF-8 texts are turned into code page 437 once, when it is
// loaded.
#pragma once

#include <string>
#include <string_view>

#include "platform/language.h"

namespace zifra {

// The text in the language spoken; the German text itself where the catalogue has none.
std::string Tr(std::string_view german);
// The same for a German text that means something else elsewhere: the catalogue tells the two
// apart by the context.
std::string TrIn(std::string_view context, std::string_view german);
// The same for a UTF-8 text that goes out as it is, as to standard error or a terminal's notice.
std::string TrUtf8(std::string_view german_utf8);
// Marks a German text for the catalogue where it is kept to be translated later, as in a table.
template <typename Text>
constexpr Text TrMark(Text german) {
  return german;
}

namespace platform {

// Speaks the language with the catalogue's texts; false (and German) when the bytes are no
// catalogue.
bool Speak(Language language, std::string_view catalogue);
void SpeakGerman();
Language SpokenLanguage();

}  // namespace platform
}  // namespace zifra
