/*
 * Turns the values of the locale variables into a language and gives access to the table of
 * languages. The table and the Language enum are expanded from the same language_table.inc, so an
 * enumerator's number is also the index of its row. LanguageFrom chooses the value that decides,
 * and LanguageOfEntry matches its language part against the table's codes.
 */
#include "platform/language.h"

#include "platform/help_text.h"

namespace zifra::platform {
namespace {

// The names of the catalogue column of the table.
constexpr CatalogueKind none = CatalogueKind::kNone;
constexpr CatalogueKind po = CatalogueKind::kPo;
constexpr CatalogueKind pseudo = CatalogueKind::kPseudo;

#define ZIFRA_LANGUAGE(language, code, catalogue, manual, help, layout) \
  LanguageRow{Language::language, code, catalogue, manual, help, Layout::layout},
const LanguageRow kLanguages[] = {
#include "platform/language_table.inc"
};
#undef ZIFRA_LANGUAGE

bool IsPortableLocale(std::string_view locale) {
  // "C.UTF-8" is cut to "C"; without a separator the whole name stays.
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name.empty() || name == "C" || name == "POSIX";
}

// "de", "de_AT.UTF-8", "de@euro": the language part only.
Language LanguageOfEntry(std::string_view entry) {
  std::string_view name = entry.substr(0, entry.find_first_of("_.@"));
  for (const LanguageRow& row : kLanguages) {
    if (row.code == name) return row.language;
  }
  return kOtherLanguages;
}

}  // namespace

std::span<const LanguageRow> Languages() {
  return kLanguages;
}

const LanguageRow& RowOf(Language language) {
  // Unchecked index: the value must be one of the enumerators.
  return kLanguages[static_cast<std::size_t>(language)];
}

Language LanguageFrom(const VariableLookup& environment) {
  std::string locale;
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = environment(name);
    if (!locale.empty()) break;
  }
  if (IsPortableLocale(locale)) return kMessageIdLanguage;
  std::string languages = environment("LANGUAGE");
  std::size_t start = languages.find_first_not_of(':');
  if (start == std::string::npos) return LanguageOfEntry(locale);
  // For "::fr:de" start is 2 and the next colon is at 4, so "fr" is taken.
  return LanguageOfEntry(
      std::string_view(languages).substr(start, languages.find(':', start) - start));
}

}  // namespace zifra::platform
