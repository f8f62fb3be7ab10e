/*
 * Picks German or English from environment values by cutting locale names down to their language
 * part. LanguageFrom settles the locale first and reads LANGUAGE only when that locale is not a
 * portable one.
 */
#include "platform/language.h"

namespace zifra::platform {
namespace {

bool IsPortableLocale(std::string_view locale) {
  std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name.empty() || name == "C" || name == "POSIX";
}

// "de", "de_AT.UTF-8", "de@euro": the language part only.
Language LanguageOfEntry(std::string_view entry) {
  std::string_view name = entry.substr(0, entry.find_first_of("_.@"));
  return name == "de" ? Language::kGerman : Language::kEnglish;
}

}  // namespace

Language LanguageFrom(const VariableLookup& environment) {
  std::string locale;
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = environment(name);
    if (!locale.empty()) break;
  }
  if (IsPortableLocale(locale)) return Language::kGerman;
  std::string languages = environment("LANGUAGE");
  std::size_t start = languages.find_first_not_of(':');
  if (start == std::string::npos) return LanguageOfEntry(locale);
  // For ":de:en" start is 1 and the next colon is at 3, which gives "de"; without a next colon
  // substr runs to the end.
  return LanguageOfEntry(
      std::string_view(languages).substr(start, languages.find(':', start) - start));
}

}  // namespace zifra::platform
