// The keyboard viewer through the real terminal path: keys as a terminal sends them, their
// codes and descriptions on the screen, and the way back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kEsc = "\x1b";

class KeyboardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
    Press(kF7, [&] { return session.ScreenContains(" Scancodes "); });
  }

  void Press(const std::string& bytes, const std::function<bool()>& effect) {
    session.Type(bytes);
    ASSERT_TRUE(session.WaitFor(effect, kStepMs) && WaitUntilSettled(session))
        << session.ScreenDump();
  }

  // The description field, window row 9.
  bool Describes(const std::string& text) { return session.TextAt(37, 11, text.size()) == text; }
  std::string EscCount() { return session.TextAt(57, 21, 1); }

  PtySession session{ZIFRA_BINARY, Size(80, 25)};
};

TEST_F(KeyboardEndToEnd, ShowsTheKeyAndTwoEscLeave) {
  Press("a", [&] { return Describes("Kleinbuchstabe a"); });
  EXPECT_EQ(session.TextAt(36, 6, 31), "          7777            1E61 ");
  EXPECT_EQ(session.TextAt(37, 10, 15), "Normale Taste  ");
  Press("\x1b[Z", [&] { return Describes("Shift Tabulator"); });
  EXPECT_EQ(session.TextAt(36, 6, 31), "          3840            0F00 ");
  Press(kEsc, [&] { return EscCount() == "1"; });
  EXPECT_TRUE(Describes("Escape"));
  Press(kEsc, [&] { return !session.ScreenContains(" Scancodes "); });
  EXPECT_EQ(session.TextAt(2, 3, 22), " About         Alt-F1 ") << "the menu is back";
}

// A terminal that answers the query of the kitty keyboard protocol reports every key with its
// press and release: the held Shift key shows while it is down.
TEST_F(KeyboardEndToEnd, KittyReportsShowHeldKeysLive) {
  session.Type("\x1b[?0u");
  Press("\x1b[57441;2u", [&] { return session.TextAt(36, 14, 9) == " L.Shift "; });
  Press("\x1b[57441;1:3u", [&] { return session.TextAt(36, 14, 9) == "         "; });
  Press("\x1b[27u", [&] { return EscCount() == "1"; });
}

// Windows Terminal's win32-input-mode: "CSI Vk ; Sc ; Uc ; Kd ; Cs ; Rc _", a press when down,
// else a release, with the control key state (here always with Num Lock on, 20h).
std::string Win32Report(unsigned vk, unsigned scan, unsigned character, bool down, unsigned state) {
  return "\x1b[" + std::to_string(vk) + ";" + std::to_string(scan) + ";" +
         std::to_string(character) + ";" + (down ? "1" : "0") + ";" + std::to_string(state | 0x20) +
         ";1_";
}

std::string Win32Stroke(unsigned vk, unsigned scan, unsigned character, unsigned state = 0) {
  return Win32Report(vk, scan, character, true, state) +
         Win32Report(vk, scan, character, false, state);
}

// Windows Terminal answers no query for its mode: once asked, it sends every key as a report.
// The codes and descriptions are the key table's, the held keys show while they are held.
TEST_F(KeyboardEndToEnd, Win32InputReportsShowTheKeysTheHeldKeysAndTheLocks) {
  ASSERT_TRUE(session.Win32InputMode());
  auto line1 = [&] { return session.TextAt(36, 14, 20); };
  auto line2 = [&] { return session.TextAt(36, 15, 20); };
  Press(Win32Stroke(0x6B, 0x4E, '+'), [&] { return Describes("Grau Plus"); });
  EXPECT_EQ(session.TextAt(36, 6, 31), "         20011            4E2B ");
  Press(Win32Stroke(0xDE, 0x28, u'ä'),
        [&] { return session.TextAt(37, 11, 16) == "Kleinbuchstabe ä"; });
  EXPECT_EQ(session.TextAt(36, 6, 31), "         10372            2884 ");
  Press(Win32Stroke(0xE2, 0x56, '<'), [&] { return Describes("Zeichen <"); });
  EXPECT_EQ(session.TextAt(36, 8, 31), "            86              56 ") << "the 102nd key";
  Press(Win32Stroke(0x74, 0x3F, 0, 0x08), [&] { return Describes("Strg F5"); });

  Press(Win32Report(16, 0x2A, 0, true, 0x10), [&] { return line1() == " L.Shift            "; });
  Press(Win32Report(16, 0x2A, 0, false, 0), [&] { return line1() == "                    "; });
  Press(Win32Report(17, 0x1D, 0, true, 0x104), [&] { return line2() == " R.Strg             "; });
  EXPECT_EQ(line1(), "                    ") << "only the right Ctrl";
  Press(Win32Report(17, 0x1D, 0, false, 0x100), [&] { return line2() == "                    "; });
  // AltGr: the right Alt, which Windows reports with a left Ctrl of its own.
  const std::string altgr_down =
      Win32Report(17, 0x1D, 0, true, 0x08) + Win32Report(18, 0x38, 0, true, 0x109);
  Press(altgr_down, [&] { return line2() == " AltGr              "; });
  EXPECT_EQ(line1(), " Alt                ");
  Press(Win32Stroke('Q', 0x10, '@', 0x09), [&] { return Describes("Zeichen @"); });
  EXPECT_EQ(session.TextAt(36, 6, 31), "          4160            1040 ");
  Press(Win32Report(18, 0x38, 0, false, 0x108) + Win32Report(17, 0x1D, 0, false, 0),
        [&] { return line1() == "                    " && line2() == line1(); });

  Press(Win32Stroke(0x14, 0x3A, 0, 0x80), [&] { return session.TextAt(36, 16, 5) == " Ein "; });
  EXPECT_EQ(session.TextAt(36, 17, 5), " Ein ") << "Num Lock";
  EXPECT_EQ(session.TextAt(36, 18, 5), " Aus ") << "Scroll Lock";
  Press(Win32Stroke(0x91, 0x46, 0, 0x40), [&] { return session.TextAt(36, 18, 5) == " Ein "; });
  EXPECT_EQ(session.TextAt(36, 16, 5), " Aus ") << "Caps Lock, which the report says is off";

  // Alt with 6 and 5 on the keypad: Windows gives the character with the release of Alt.
  Press(Win32Report(18, 0x38, 0, true, 0x02) + Win32Stroke(0x66, 0x4D, 0, 0x02) +
            Win32Stroke(0x65, 0x4C, 0, 0x02) + Win32Report(18, 0x38, 'A', false, 0),
        [&] { return session.TextAt(37, 10, 11) == "Keine Taste"; });
  EXPECT_EQ(session.TextAt(37, 11, 28), "Alt + 65 auf dem Zahlenblock");

  // Text that no key typed comes as reports of its characters alone.
  Press("\x1b[0;0;120;1;0;1_\x1b[0;0;120;0;0;1_", [&] { return Describes("Kleinbuchstabe x"); });
  EXPECT_EQ(session.TextAt(36, 17, 5), " Ein ") << "Num Lock: such a report tells no lock";

  Press(Win32Stroke(27, 0x01, 27), [&] { return EscCount() == "1"; });
  Press(Win32Stroke(27, 0x01, 27), [&] { return !session.ScreenContains(" Scancodes "); });
}

// Reports a terminal may send unasked, a late answer to a query of the shell, an earlier program
// or a multiplexer.
const std::string kReports[] = {
    "\x1b[?2026;2$y",                    // DECRQM answer
    "\x1b[?64;1;2;6;9;15;18;21;22c",     // DA1
    "\x1b]11;rgb:0000/0000/0000\x07",    // OSC colour answer ended by BEL
    "\x1b]11;rgb:0000/0000/0000\x1b\\",  // ... and by ST
    "\x1bP>|xterm(390)\x1b\\",           // DCS, XTVERSION
    "\x1b_Gi=31;OK\x1b\\",               // APC, kitty graphics answer
};

// Longer than a lone Esc waits, well within the time the rest of a sequence may take.
constexpr int kSlowLinkMs = 100;

// Bytes in one write when at is 0, else in two with a pause between.
void TypeSplit(PtySession& session, const std::string& bytes, std::size_t at) {
  if (at == 0) return session.Type(bytes);
  session.Type(bytes.substr(0, at));
  session.WaitFor([] { return false; }, kSlowLinkMs);
  session.Type(bytes.substr(at));
}

std::string Shown(const std::string& bytes, std::size_t at) {
  std::string shown = at == 0 ? bytes : bytes.substr(0, at) + " | " + bytes.substr(at);
  for (std::size_t escape = shown.find('\x1b'); escape != std::string::npos;
       escape = shown.find('\x1b')) {
    shown.replace(escape, 1, "ESC");
  }
  return shown;
}

// Between two Esc presses a report that gave any key would keep the viewer open: each report in
// one write, then split after each of its bytes in turn.
TEST_F(KeyboardEndToEnd, UnaskedReportsGiveNoKeyInOneWriteOrSplitAnywhere) {
  for (const std::string& report : kReports) {
    SCOPED_TRACE(Shown(report, 0));
    Press(kEsc, [&] { return EscCount() == "1"; });
    for (std::size_t at = 0; at < report.size(); at = at == 0 ? 2 : at + 1) {
      TypeSplit(session, report, at);
    }
    Press(kEsc, [&] { return !session.ScreenContains(" Scancodes "); });
    Press(kF7, [&] { return session.ScreenContains(" Scancodes "); });
  }
}

TEST_F(KeyboardEndToEnd, KeysSplitAcrossSlowReadsAreShownAsThemselves) {
  struct Case {
    std::string bytes;
    const char* description;
  };
  for (const Case& c : {Case{"\x1b[1;5C", "Strg Pfeil rechts"}, Case{"\x1bOP", "F1 "},
                        Case{"\x1b[23$", "Shift F11"}}) {
    for (std::size_t at = 2; at < c.bytes.size(); ++at) {
      SCOPED_TRACE(Shown(c.bytes, at));
      Press("a", [&] { return Describes("Kleinbuchstabe a"); });
      TypeSplit(session, c.bytes, at);
      ASSERT_TRUE(session.WaitFor([&] { return Describes(c.description); }, kStepMs) &&
                  WaitUntilSettled(session))
          << session.ScreenDump();
    }
  }
}

// Alt-], Alt-Shift-X and Alt-Shift-P send what begins a report; the keys a person types after
// them are keys: a letter alone after a pause, and two Esc presses that leave the viewer.
TEST_F(KeyboardEndToEnd, KeysTypedAfterAltWithAStringIntroducerAreShown) {
  for (const char* pair : {"\x1b]", "\x1bX", "\x1bP"}) {
    SCOPED_TRACE(Shown(pair, 0));
    Press("a", [&] { return Describes("Kleinbuchstabe a"); });
    session.Type(pair);
    session.WaitFor([] { return false; }, 150);
    Press("b", [&] { return Describes("Kleinbuchstabe b"); });
    session.Type(pair);
    session.WaitFor([] { return false; }, 100);
    session.Type(kEsc);
    session.WaitFor([] { return false; }, 300);
    Press(kEsc, [&] { return !session.ScreenContains(" Scancodes "); });
    Press(kF7, [&] { return session.ScreenContains(" Scancodes "); });
  }
}

}  // namespace
}  // namespace zifra::test
