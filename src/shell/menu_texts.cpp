/*
 * Holds the wording of the menu bar: a title for each menu, the lines below it and a help text for
 * each line. The entry and help tables share one shape, menu first and line second, so a line
 * added or moved in one must be added or moved in the other, and the entry counts must follow.
 * Callers count menus and lines from 1; the accessors subtract 1 before indexing. Each table is
 * built on its first use and handed out by reference.
 */
#include <array>

#include "platform/cp437.h"
#include "shell/menu.h"
#include "toolkit/pick_list.h"

namespace zifra::shell {
namespace {

using Lines = std::array<std::string, kMaxMenuLines>;

const std::string kSeparator(toolkit::kSeparatorMark);

const std::array<std::string, kMenuCount>& Titles() {
  static const std::array<std::string, kMenuCount> titles = {
      "ZIFRA", "Dezimal", "Stellenwertsysteme", "Tastatur", "Farben", "Drucken"};
  return titles;
}

// The key name is part of the line's text, spaced by hand to the right. RunHotkey does not read it
// but compares the codes in the rows of Menus(), so a changed key needs both places.
const std::array<Lines, kMenuCount>& Entries() {
  static const std::array<Lines, kMenuCount> entries = {{
      {"About         Alt-F1", "Systeminfos        ►"_cp, kSeparator, "Ende...        Alt-X"},
      {"Taschenrechner...    F2", kSeparator, "Kombiübersicht...    F3"_cp,
       "Dez ASCII- Tabelle   F4"},
      {"SwSystem Umwandler...   F5", "Hex ASCII- Tabelle      F6"},
      {"Tastatur/Scancodes...   F7"},
      {"Farbencodes...          F8", "Farbenübersicht...      F9"_cp, "Alle Kombinationen     F10",
       "Farbattribute...    Alt-F2"},
      {"Dez. ASCII Liste drucken", "Hex. ASCII Liste drucken", kSeparator, "Farbcodes drucken",
       "Farbattribute drucken"},
  }};
  return entries;
}

const std::array<Lines, kMenuCount>& HelpTexts() {
  // The order of these statics matters, as each is built from the one before: print_ascii +
  // "(dez)" reads "Druckt eine Liste aller ASCII Zeichen (dez)".
  static const std::string print_list = "Druckt eine Liste aller ";
  static const std::string print_ascii = print_list + "ASCII Zeichen ";
  static const std::array<Lines, kMenuCount> texts = {{
      {"Name, Version, Copyright, etc.", "Umfangreiche Systeminfos", "", "Beendet das Programm"},
      {"Taschenrechner", "", "Komplette Übersicht (ehem. Indexfeld!)"_cp,
       "Komplette 2 seitige Übersicht nur mit Wert und Zeichen"_cp},
      {"Umwandeln von Stellenwertsystemen", "Komplette, hexadezimale ASCII-Tabelle"},
      {"Gibt Tastatur- und Scancodes einer Taste aus"},
      {"Gibt die Farbcodes im Textmodus aus", "Eine Übersicht aller Textmodus-Farben"_cp,
       "Alle Textmodus-Farbkombinationen (Attribute)",
       "Zum blättern in den Textmodus-Farbattributen"_cp},
      {print_ascii + "(dez)", print_ascii + "(hex)", "", print_list + "Farben",
       print_list + "Attribute"},
  }};
  return texts;
}

// Separators count as lines: menu 1 has three real entries and one separator, hence 4. Entries()
// leaves the lines past the count as empty strings.
constexpr std::array<int, kMenuCount> kEntryCounts = {4, 4, 2, 1, 4, 5};

}  // namespace

int EntryCount(int menu) {
  return kEntryCounts[static_cast<std::size_t>(menu - 1)];
}

const std::string& MenuTitle(int menu) {
  return Titles()[static_cast<std::size_t>(menu - 1)];
}

const std::string& MenuEntry(int menu, int line) {
  return Entries()[static_cast<std::size_t>(menu - 1)][static_cast<std::size_t>(line - 1)];
}

const std::string& MenuHelpText(int menu, int line) {
  return HelpTexts()[static_cast<std::size_t>(menu - 1)][static_cast<std::size_t>(line - 1)];
}

}  // namespace zifra::shell
