#include <array>

#include "platform/cp437.h"
#include "platform/messages.h"
#include "shell/menu.h"
#include "toolkit/pick_list.h"
#include "toolkit/text.h"

namespace zifra::shell {
namespace {

using Lines = std::array<std::string, kMaxMenuLines>;

const std::string kSeparator(toolkit::kSeparatorMark);

// The German titles give the fields of the bar, whatever language is spoken.
const std::array<std::string, kMenuCount>& Titles() {
  static const std::array<std::string, kMenuCount> titles = {
      TrMark("ZIFRA"), TrMark("Dezimal"), TrMark("Stellenwertsysteme"), TrMark("Tastatur"),
      // TRANSLATORS: up to 7 cells
      TrMark("Farben"), TrMark("Drucken")};
  return titles;
}

const std::array<Lines, kMenuCount>& Entries() {
  static const std::array<Lines, kMenuCount> entries = {{
      {TrMark("About         Alt-F1"), TrMark("Systeminfos        ►"_cp), kSeparator,
       TrMark("Ende...        Alt-X")},
      {TrMark("Taschenrechner...    F2"), kSeparator, TrMark("Kombiübersicht...    F3"_cp),
       TrMark("Dez ASCII- Tabelle   F4")},
      {TrMark("SwSystem Umwandler...   F5"), TrMark("Hex ASCII- Tabelle      F6")},
      {TrMark("Tastatur/Scancodes...   F7")},
      {TrMark("Farbencodes...          F8"), TrMark("Farbenübersicht...      F9"_cp),
       TrMark("Alle Kombinationen     F10"), TrMark("Farbattribute...    Alt-F2")},
      {TrMark("Dez. ASCII Liste drucken"), TrMark("Hex. ASCII Liste drucken"), kSeparator,
       // TRANSLATORS: up to 24 cells
       TrMark("Farbcodes drucken"), TrMark("Farbattribute drucken")},
  }};
  return entries;
}

const std::array<Lines, kMenuCount>& HelpTexts() {
  static const std::array<Lines, kMenuCount> texts = {{
      {TrMark("Name, Version, Copyright, etc."), TrMark("Umfangreiche Systeminfos"), "",
       TrMark("Beendet das Programm")},
      {TrMark("Taschenrechner"), "", TrMark("Komplette Übersicht (ehem. Indexfeld!)"_cp),
       TrMark("Komplette 2 seitige Übersicht nur mit Wert und Zeichen"_cp)},
      {TrMark("Umwandeln von Stellenwertsystemen"),
       TrMark("Komplette, hexadezimale ASCII-Tabelle")},
      {TrMark("Gibt Tastatur- und Scancodes einer Taste aus")},
      {TrMark("Gibt die Farbcodes im Textmodus aus"),
       TrMark("Eine Übersicht aller Textmodus-Farben"_cp),
       TrMark("Alle Textmodus-Farbkombinationen (Attribute)"),
       TrMark("Zum blättern in den Textmodus-Farbattributen"_cp)},
      {TrMark("Druckt eine Liste aller ASCII Zeichen (dez)"),
       TrMark("Druckt eine Liste aller ASCII Zeichen (hex)"), "",
       TrMark("Druckt eine Liste aller Farben"), TrMark("Druckt eine Liste aller Attribute")},
  }};
  return texts;
}

constexpr std::array<int, kMenuCount> kEntryCounts = {4, 4, 2, 1, 4, 5};

const std::string& GermanEntry(int menu, int line) {
  return Entries()[static_cast<std::size_t>(menu - 1)][static_cast<std::size_t>(line - 1)];
}

}  // namespace

int EntryCount(int menu) {
  return kEntryCounts[static_cast<std::size_t>(menu - 1)];
}

int TitleWidth(int menu) {
  return static_cast<int>(Titles()[static_cast<std::size_t>(menu - 1)].size());
}

std::string MenuTitle(int menu) {
  return Tr(Titles()[static_cast<std::size_t>(menu - 1)]);
}

// An entry takes the cells of its German text, so the pull-downs keep their width.
std::string MenuEntry(int menu, int line) {
  const std::string& german = GermanEntry(menu, line);
  if (german.empty() || german == kSeparator) return german;
  std::string entry = Tr(german);
  return entry + toolkit::Spaces(static_cast<int>(german.size()) - static_cast<int>(entry.size()));
}

std::string MenuHelpText(int menu, int line) {
  const std::string& german =
      HelpTexts()[static_cast<std::size_t>(menu - 1)][static_cast<std::size_t>(line - 1)];
  return german.empty() ? german : Tr(german);
}

}  // namespace zifra::shell
