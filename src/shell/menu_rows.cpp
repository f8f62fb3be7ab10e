/*
 * Holds the table behind the menus and answers questions about it by menu and line, both counted
 * from 1. The table keeps the German texts and is built once; translation happens each time a text
 * is read. Field widths come from the German lengths, so the layout does not depend on a
 * translated title. Small functions without parameters adapt those tools that need arguments to
 * the action type of a row.
 */
#include "shell/menu_rows.h"

#include "calculator/calculator.h"
#include "chartools/base_converter.h"
#include "chartools/character_overview.h"
#include "chartools/character_table.h"
#include "chartools/keyboard_viewer.h"
#include "colours/colour_attributes.h"
#include "colours/colour_codes.h"
#include "colours/colour_combinations.h"
#include "colours/colour_overview.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "printing/printed_lists.h"
#include "shared/color_scheme.h"
#include "shell/about.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "sysinfo/system_info_menu.h"
#include "toolkit/key_codes.h"
#include "toolkit/pick_list.h"
#include "toolkit/text.h"

namespace zifra::shell {
namespace {

namespace keys = toolkit::keys;

void About() {
  ShowAbout(true);
}

void DecimalTable() {
  chartools::ShowCharacterTable(false);
}

void HexadecimalTable() {
  chartools::ShowCharacterTable(true);
}

void PrintDecimalTable() {
  printing::PrintAsciiTable(false);
}

void PrintHexadecimalTable() {
  printing::PrintAsciiTable(true);
}

// The submenu opens beside its entry and may hand back a step to the next menu.
void SystemInfo() {
  // A reference to the live state: the submenu is placed from the menu and entry selected at this
  // moment. Entry 2 is drawn on row 4 and passes 6 as the second position.
  const MenuState& menu = Menu();
  std::uint8_t sideways =
      sysinfo::ShowSystemInfoMenu(Geometry(menu.CurrentMenu).PullLeft + 1, menu.CurrentItem + 4);
  // The step changes only the menu state; the new pull-down appears when the main loop next draws.
  if (sideways != 0) MenuNavigate(sideways);
}

void Calculator() {
  calculator::RunCalculator(shared::Scheme().FrameFg, shared::Scheme().WindowBg);
}

// Has no action to call, so the selection must never rest on it: MoveItem steps over it and
// EntryAt reports 0 for it.
MenuRow Separator() {
  return {std::string(toolkit::kSeparatorMark), "", 0, nullptr};
}

// Each tool adds its entries here.
std::array<MenuColumn, kMenuCount> BuildMenus() {
  // A new entry needs only a row here. Its hotkey must match the key name at the end of its text
  // and be used by no other row; F1 is handled by the main loop itself. Keep separators away from
  // the first and last place of a menu and from each other, since MoveItem takes just one extra
  // step without wrapping.
  return {{
      {TrMark("ZIFRA"),
       {{TrMark("About         Alt-F1"), TrMark("Name, Version, Copyright, etc."), keys::kAltF1,
         About},
        {TrMark("Systeminfos        ►"_cp), TrMark("Umfangreiche Systeminfos"), 0, SystemInfo},
        Separator(),
        {TrMark("Ende...        Alt-X"), TrMark("Beendet das Programm"), keys::kAltX, AskQuit}}},
      {TrMark("Dezimal"),
       {{TrMark("Taschenrechner...    F2"), TrMark("Taschenrechner"), keys::kF2, Calculator},
        Separator(),
        {TrMark("Kombiübersicht...    F3"_cp), TrMark("Komplette Übersicht (ehem. Indexfeld!)"_cp),
         keys::kF3, chartools::ShowCharacterOverview},
        {TrMark("Dez ASCII- Tabelle   F4"),
         TrMark("Komplette 2 seitige Übersicht nur mit Wert und Zeichen"_cp), keys::kF4,
         DecimalTable}}},
      {TrMark("Stellenwertsysteme"),
       {{TrMark("SwSystem Umwandler...   F5"), TrMark("Umwandeln von Stellenwertsystemen"),
         keys::kF5, chartools::RunBaseConverter},
        {TrMark("Hex ASCII- Tabelle      F6"), TrMark("Komplette, hexadezimale ASCII-Tabelle"),
         keys::kF6, HexadecimalTable}}},
      {TrMark("Tastatur"),
       {{TrMark("Tastatur/Scancodes...   F7"),
         TrMark("Gibt Tastatur- und Scancodes einer Taste aus"), keys::kF7,
         chartools::ShowKeyboardViewer}}},
      // TRANSLATORS: up to 7 cells
      {TrMark("Farben"),
       {{TrMark("Farbencodes...          F8"), TrMark("Gibt die Farbcodes im Textmodus aus"),
         keys::kF8, colours::ShowColorCodes},
        {TrMark("Farbenübersicht...      F9"_cp),
         TrMark("Eine Übersicht aller Textmodus-Farben"_cp), keys::kF9, colours::ShowColorOverview},
        {TrMark("Alle Kombinationen     F10"),
         TrMark("Alle Textmodus-Farbkombinationen (Attribute)"), keys::kF10,
         colours::ShowColorCombinations},
        {TrMark("Farbattribute...    Alt-F2"),
         TrMark("Zum blättern in den Textmodus-Farbattributen"_cp), keys::kAltF2,
         colours::ShowColorAttributes}}},
      {TrMark("Drucken"),
       {{TrMark("Dez. ASCII Liste drucken"), TrMark("Druckt eine Liste aller ASCII Zeichen (dez)"),
         0, PrintDecimalTable},
        {TrMark("Hex. ASCII Liste drucken"), TrMark("Druckt eine Liste aller ASCII Zeichen (hex)"),
         0, PrintHexadecimalTable},
        Separator(),
        // TRANSLATORS: up to 24 cells
        {TrMark("Farbcodes drucken"), TrMark("Druckt eine Liste aller Farben"), 0,
         printing::PrintColorTable},
        {TrMark("Farbattribute drucken"), TrMark("Druckt eine Liste aller Attribute"), 0,
         printing::PrintColorAttributes}}},
  }};
}

const MenuColumn& Column(int menu) {
  // Unchecked: menu 0 would turn into a huge index.
  return Menus()[static_cast<std::size_t>(menu - 1)];
}

}  // namespace

const std::array<MenuColumn, kMenuCount>& Menus() {
  // Built on the first call and never changed afterwards, so references handed out by Row stay
  // valid until the program ends.
  static const std::array<MenuColumn, kMenuCount> menus = BuildMenus();
  return menus;
}

const MenuRow& Row(int menu, int line) {
  return Column(menu).rows[static_cast<std::size_t>(line - 1)];
}

bool IsSeparator(const MenuRow& row) {
  return row.text == toolkit::kSeparatorMark;
}

// Separators count as lines, since they take up a row in the pull-down.
int EntryCount(int menu) {
  return static_cast<int>(Column(menu).rows.size());
}

// Measures bytes, which equals cells only because the texts use one byte per character.
int TitleWidth(int menu) {
  return static_cast<int>(Column(menu).title.size());
}

std::string MenuTitle(int menu) {
  return Tr(Column(menu).title);
}

// An entry takes the cells of its German text, so the pull-downs keep their width.
std::string MenuEntry(int menu, int line) {
  const MenuRow& row = Row(menu, line);
  // The mark is no text for the catalogue and must come back unchanged.
  if (IsSeparator(row)) return row.text;
  std::string entry = Tr(row.text);
  // A 17-cell German text translated into 12 cells gets 5 blanks. The lengths are made signed
  // first, because an unsigned difference would wrap when the translation is the longer one.
  return entry +
         toolkit::Spaces(static_cast<int>(row.text.size()) - static_cast<int>(entry.size()));
}

std::string MenuHelpText(int menu, int line) {
  const MenuRow& row = Row(menu, line);
  // Separators carry no help, and an empty text is returned without a lookup.
  return row.help.empty() ? row.help : Tr(row.help);
}

}  // namespace zifra::shell
