// Which language the program speaks: German as it was written, or another beside it. The choice
// follows the variables gettext reads, taken from their values alone, since the locale they name
// is often not generated on the machine.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/keyboard_layout.h"

namespace zifra::platform {

#define ZIFRA_LANGUAGE(language, code, catalogue, manual, help, layout) language,
enum class Language {
#include "platform/language_table.inc"
};
#undef ZIFRA_LANGUAGE

enum class CatalogueKind { kNone, kPo, kPseudo };

// What the program needs of a language, from the one table of them.
struct LanguageRow {
  Language language;
  std::string_view code;  // gettext's: the catalogue's folder, the first part of a locale
  CatalogueKind catalogue;
  std::string_view manual;  // the manual's file name
  std::string_view help;    // the UTF-8 text of --help
  Layout layout;            // the keyboard's, where nothing else decides
};

std::span<const LanguageRow> Languages();
const LanguageRow& RowOf(Language language);

// The language of the message ids, which needs no catalogue.
constexpr Language kMessageIdLanguage = Language::kGerman;
// Spoken where the variables name a language the table does not have.
constexpr Language kOtherLanguages = Language::kEnglish;

// An environment variable's value, empty when it is not set.
using VariableLookup = std::function<std::string(std::string_view name)>;

// The messages locale is the first of LC_ALL, LC_MESSAGES and LANG that is set. The C and POSIX
// locales, and none at all, speak the message ids and let LANGUAGE pass unread, as gettext does.
// Otherwise the first entry of LANGUAGE that is not empty decides, else the locale: the language
// of the table with that code, English for any other.
Language LanguageFrom(const VariableLookup& environment);

}  // namespace zifra::platform
