/*
 * Defines the two usage texts as views of string literals, one per language, which a caller picks
 * from and prints as they stand. Both are constant data with static storage, so the views stay
 * valid for the whole run and nothing has to be set up or freed. Including the header matters
 * here: a const object at namespace scope would otherwise have internal linkage, and the extern
 * declarations give these two external linkage. The texts are UTF-8 rather than the code page 437
 * used on the program's screens, so they must not be written through the console's cell buffer
 * unconverted.
 */
#include "platform/help_text.h"

namespace zifra::platform {

// The raw literal prints exactly as laid out: text starts right after the opening parenthesis, so
// no blank line comes first, and the last line ends with a line feed. Indentation is output too,
// and a closing parenthesis followed directly by a double quote would end the literal early. Align
// by columns, not bytes: "Kombiübersicht" takes 14 columns but 15 bytes, and its 11 blanks bring
// the second key column to column 36 as in the other rows. The same difference makes size() larger
// than the number of characters shown.
const std::string_view kGermanHelp = R"(Aufruf: zifra
        zifra --help | --version

ZIFRA ist ein Nachschlage- und Hilfsprogramm für PC-Programmierer im Terminal
(mindestens 80x25): Zeichentabellen der Codepage 437, Tastatur-Scancodes, ein
Umwandler zwischen den Zahlensystemen 2 bis 16, ein Taschenrechner,
Farbübersichten, Systeminfos, gedruckte Tabellen und ein Handbuch-Betrachter.

  --help     zeigt diese Hilfe und endet
  --version  zeigt die Version und endet
Andere Argumente nimmt ZIFRA nicht an: Es meldet sie, wartet auf eine Taste
und startet wie gewohnt.

Tasten auf dem Desktop:
  F1      Handbuch                 F7      Tastatur/Scancodes
  F2      Taschenrechner           F8      Farbencodes
  F3      Kombiübersicht           F9      Farbenübersicht
  F4, F6  Dez/Hex ASCII-Tabelle    F10     Alle Kombinationen
  F5      SwSystem Umwandler       Alt-F2  Farbattribute
  Alt-F1  About                    Alt-X   Ende
Pfeiltasten und Enter bedienen die Menüs; Esc verlässt ein Werkzeug. Die Maus
tut, was die Tasten täten: Klick wählt und startet, rechte Taste ist Esc.
Strg-Einfg kopiert den Wert im Blick (sonst den Bildschirm) in die
Zwischenablage des Terminals. Eingefügter Text kommt als getippte Tasten an,
ohne Steuerzeichen, bis zum ersten Zeilenende, höchstens 4096 Zeichen.

Umgebung:
  TERM         ein Name mit 256color: 256 Farben, sonst die 16 ANSI-Farben
  COLORTERM    truecolor oder 24bit: die genauen 24-Bit-CGA-Farben
  NO_COLOR     gesetzt und nicht leer: die einfarbige Anzeige
  ESCDELAY     Millisekunden, die ein Esc allein auf mehr wartet (Vorgabe 25)
  ZIFRA_KEYB   us: die Scancodes der US-Tastatur, sonst die der deutschen;
               ungesetzt entscheidet XKBLAYOUT in /etc/default/keyboard
  XKB_DEFAULT_LAYOUT
               die Belegung, wo diese Datei keine nennt; sonst die der Sprache
  ZIFRA_MOUSE  off, 0 oder no: die Maus bleibt beim Terminal
  ZIFRA_LPT1   der Drucker: ein Gerät oder eine Datei, NAME.pdf, |Befehl,
               cups oder cups:NAME
  PAPERSIZE    Papier der PDF-Ausdrucke: a4 (Vorgabe) oder letter;
               ungesetzt entscheidet /etc/papersize
  PATH         wird nach dem Handbuch durchsucht
  TMPDIR       wo eine Liste für CUPS aufbereitet wird (ungesetzt /tmp)
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
               die Sprache der Bildschirme und dieser Hilfe: Deutsch für de,
               C, POSIX und ohne Locale, Englisch für jede andere Sprache

Das Handbuch HANDBUCH.TXT wird im aktuellen Verzeichnis gesucht, dann in jedem
Verzeichnis von PATH, dann in share/zifra neben dem bin-Verzeichnis des
Programms.

Exit-Status:
  0    nach der Frage zum Beenden, nach --help und --version
  1    Ein- oder Ausgabe ist kein Terminal, oder es lässt sich nicht einrichten
  128 plus die Nummer des Signals, das das Programm beendet hat

Mehr in: man zifra
)";

// Carries the same sections, keys, options and variables as the German text, so a change to one
// usually needs the other. Values such as 4096 characters, 25 milliseconds and 80x25 are typed
// into both literals, not taken from constants, and do not follow a change in code. The manual
// paragraph differs on purpose: only this one names a second file as fallback. In the environment
// list descriptions start at column 16; a name too long for that, such as XKB_DEFAULT_LAYOUT, has
// its description on the next line.
const std::string_view kEnglishHelp = R"(Usage: zifra
       zifra --help | --version

ZIFRA is a reference and utility tool for PC programmers in a terminal of at
least 80x25: character tables of code page 437, keyboard scan codes, a
converter between the bases 2 to 16, a pocket calculator, colour explorers,
system information, printed tables and a manual viewer.

  --help     shows this help and exits
  --version  shows the version and exits
ZIFRA takes no other arguments: given any, it says so, waits for a key and
starts as usual.

Keys of the desktop:
  F1      Manual                   F7      Keys/Scan codes
  F2      Calculator               F8      Colour codes
  F3      Char overview            F9      Colour overview
  F4, F6  Dec/Hex ASCII table      F10     All combinations
  F5      Base converter           Alt-F2  Attributes
  Alt-F1  About                    Alt-X   Quit
The arrow keys and Enter work the menus; Esc leaves a tool. The mouse does what
the keys would do: a click chooses and starts, the right button is Esc.
Ctrl-Ins copies the value in focus (else the screen) to the terminal's
clipboard. A paste arrives as typed keys, without control characters, up to
its first line end, at most 4096 characters.

Environment:
  TERM         a name with 256color: 256 colours, else the 16 ANSI colours
  COLORTERM    truecolor or 24bit: the exact 24-bit CGA colours
  NO_COLOR     set and not empty: the monochrome display
  ESCDELAY     milliseconds a lone Esc waits for more input (default 25)
  ZIFRA_KEYB   us: the scan codes of the US keyboard, else the German ones;
               unset, XKBLAYOUT in /etc/default/keyboard decides
  XKB_DEFAULT_LAYOUT
               the layout where that file names none; else the language's
  ZIFRA_MOUSE  off, 0 or no: the mouse stays with the terminal
  ZIFRA_LPT1   the printer: a device or a file, NAME.pdf, |command,
               cups or cups:NAME
  PAPERSIZE    paper of PDF printouts: a4 (default) or letter;
               unset, /etc/papersize decides
  PATH         searched for the manual
  TMPDIR       where a list for CUPS is rendered (unset: /tmp)
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
               the language of the screens and of this help: German for de,
               C, POSIX and no locale, English for any other language

The manual MANUAL.TXT is looked for in the current directory, then in every
directory of PATH, then in share/zifra beside the program's bin directory;
where there is none, the German manual HANDBUCH.TXT is shown.

Exit status:
  0    after the quit question, after --help and --version
  1    standard input or output is not a terminal, or it cannot be set up
  128 plus the number of the signal that ended the program

More in: man zifra
)";

}  // namespace zifra::platform
