// Which language the program speaks: German as it was written, or English beside it. The choice
// follows the variables gettext reads, taken from their values alone, since the locale they name
// is often not generated on the machine.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zifra::platform {

enum class Language { kGerman, kEnglish };

// An environment variable's value, empty when it is not set.
using VariableLookup = std::function<std::string(std::string_view name)>;

// The messages locale is the first of LC_ALL, LC_MESSAGES and LANG that is set. The C and POSIX
// locales, and none at all, speak German and let LANGUAGE pass unread, as gettext does. Otherwise
// the first entry of LANGUAGE that is not empty decides, else the locale: German for "de", English
// for any other language, since there is no third catalogue.
Language LanguageFrom(const VariableLookup& environment);

}  // namespace zifra::platform
