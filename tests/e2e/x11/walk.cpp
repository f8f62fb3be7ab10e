/*
 * Builds the fixed list of steps that the terminal tests go through, each with its key strokes
 * and, where they apply, the BIOS codes, told modifiers or screen texts expected from them. Small
 * helpers make single steps: Chord lays out the strokes, Typed and Functional add the codes,
 * Screen joins several keys, and Cannot marks the terminals where a step is impossible. The order
 * matters, because each step starts from the state the one before it left. AddScreens ends with
 * the keyboard viewer open, the key steps run inside it, and AddEnd leaves it and ends the
 * program.
 */
#include "e2e/x11/walk.h"

#include "platform/keyboard_layout.h"
#include "support/bios_keys.h"

namespace zifra::test {
namespace {

// X key codes of the German PC keyboard (evdev).
constexpr int kEsc = 9, kBackspace = 22, kTab = 23, kEnter = 36, kSpace = 65;
// F1 to F10 have consecutive key codes, 67 to 76, so the code below computes them as kF1 + n - 1;
// F11 and F12 lie apart and are named singly.
constexpr int kF1 = 67, kF11 = 95, kF12 = 96;
constexpr int kHome = 110, kUp = 111, kPgUp = 112, kLeft = 113, kRight = 114, kEnd = 115;
constexpr int kDown = 116, kPgDn = 117, kIns = 118, kDel = 119;
constexpr int kPadStar = 63, kPadMinus = 82, kPadPlus = 86, kPadEnter = 104, kPadSlash = 106;
constexpr int kPad7 = 79, kPad8 = 80, kPad9 = 81, kPad4 = 83, kPad5 = 84, kPad6 = 85;
constexpr int kPad1 = 87, kPad2 = 88, kPad3 = 89, kPad0 = 90, kPadDot = 91;
constexpr int kA = 38, kX = 53, kZ = 29, kY = 52, kQ = 24, kM = 58, kJ = 44, kN = 57;
constexpr int kUmlautA = 48, kUmlautO = 47, kUmlautU = 34, kSharpS = 20, kPlus = 35, kLess = 94;
constexpr int kDigit1 = 10, kDigit7 = 16, kDigit8 = 17, kDigit0 = 19;

// Takes a single bit, not a mask: a combination of bits matches no case and gives 0.
int KeyOf(Held held) {
  switch (held) {
    case kLeftShift:
      return kShiftLKey;
    case kRightShift:
      return kShiftRKey;
    case kLeftCtrl:
      return kCtrlLKey;
    case kRightCtrl:
      return kCtrlRKey;
    case kLeftAlt:
      return kAltLKey;
    case kAltGr:
      return kAltGrKey;
  }
  return 0;
}

// Without codes the step expects no key code, and told 0 means that no modifier is reported. The
// fields shows, cannot and why stay empty until Screen or Cannot fills them.
Step MakeStep(std::string name, std::vector<Stroke> strokes, std::vector<std::uint16_t> codes = {},
              std::uint8_t told = 0) {
  Step step;
  step.name = std::move(name);
  step.strokes = std::move(strokes);
  step.codes = std::move(codes);
  step.told = told;
  return step;
}

// Presses the modifiers in held, then the key, and lets go in mirrored order, so that the key goes
// down and up with all of them held and nothing stays pressed. Key 38 with kLeftShift gives four
// strokes: Shift down, 38 down, 38 up, Shift up.
std::vector<Stroke> Chord(int keycode, std::uint8_t held) {
  std::vector<Stroke> strokes;
  for (Held bit : {kLeftShift, kRightShift, kLeftCtrl, kRightCtrl, kLeftAlt, kAltGr}) {
    if (held & bit) strokes.push_back({KeyOf(bit), true});
  }
  strokes.push_back({keycode, true});
  strokes.push_back({keycode, false});
  for (Held bit : {kAltGr, kLeftAlt, kRightCtrl, kLeftCtrl, kRightShift, kLeftShift}) {
    if (held & bit) strokes.push_back({KeyOf(bit), false});
  }
  return strokes;
}

// A key that types a character: Shift and AltGr go into the character, which tells nothing of
// them.
Step Typed(std::string name, int keycode, std::uint8_t cp437, std::uint8_t held = 0) {
  // The character is given as its code page 437 byte, not as Unicode, and held affects only the
  // strokes: told stays 0.
  return MakeStep(std::move(name), Chord(keycode, held),
                  {platform::BiosCodeForChar(cp437, platform::Layout::kGerman)});
}

// A key whose modifiers its sequence tells.
Step Functional(std::string name, int keycode, std::uint16_t code, std::uint8_t held = 0) {
  // A sequence tells that Shift or Ctrl was held but not on which side, so both sides count as the
  // left one: held kRightShift gives told kLeftShift. AltGr adds nothing.
  std::uint8_t told = 0;
  if (held & (kLeftShift | kRightShift)) told |= kLeftShift;
  if (held & (kLeftCtrl | kRightCtrl)) told |= kLeftCtrl;
  if (held & kLeftAlt) told |= kLeftAlt;
  return MakeStep(std::move(name), Chord(keycode, held), {code}, told);
}

// Merges the strokes and codes of several keys into one step with the texts to be shown at its
// end. The keys' own told and cannot values are not carried over. With no keys the step only
// checks what is on the screen already.
Step Screen(std::string name, std::vector<Step> keys, std::vector<std::string> shows) {
  Step step = MakeStep(std::move(name), {});
  for (const Step& key : keys) {
    // The pause goes between keys, not before the first. Esc directly followed by another key's
    // bytes looks to a program like an Alt combination. Esc and F2 thus become five strokes: Esc
    // down, Esc up, pause, F2 down, F2 up.
    if (!step.strokes.empty()) step.strokes.push_back(kPause);
    step.strokes.insert(step.strokes.end(), key.strokes.begin(), key.strokes.end());
    step.codes.insert(step.codes.end(), key.codes.begin(), key.codes.end());
  }
  step.shows = std::move(shows);
  return step;
}

// One half of a key press, with no code expected. A step with down set needs a later one without
// it, or the modifier stays held during the steps that follow.
Step Hold(std::string name, int keycode, bool down) {
  return MakeStep(std::move(name), {{keycode, down}});
}

// Press and release switch the lock over, and it stays that way for later steps until the same key
// is locked again.
Step Lock(std::string name, int keycode) {
  return MakeStep(std::move(name), {{keycode, true}, {keycode, false}});
}

// The step stays in the walk for the other terminals. A second call replaces the list and the
// reason instead of adding to them.
Step Cannot(Step step, std::vector<TerminalKind> terminals, std::string why) {
  step.cannot = std::move(terminals);
  step.why = std::move(why);
  return step;
}

// Built while the program starts, before main, so Walk() may only be called after that.
const Step kEscKey = Functional("Esc", kEsc, keys::kEsc);

// wtype has no Num Lock modifier: foot's reports would say Num Lock is off after the key has
// switched it on, so Num Lock is left alone there.
Step NumLockStep(Step step) {
  return Cannot(std::move(step), {TerminalKind::kFoot},
                "wtype cannot set the Num Lock state that its reports carry");
}

void AddScreens(std::vector<Step>& walk) {
  // For n from 1 to 10. With any modifier held the code comes from the Alt row, so only kLeftAlt
  // fits as held: f(2, kLeftAlt) presses key 68 and expects 0x6800 + 0x100 = 0x6900.
  auto f = [](int n, std::uint8_t held = 0) {
    static constexpr std::uint16_t kPlain[] = {keys::kF1, keys::kF2, keys::kF3, keys::kF4,
                                               keys::kF5, keys::kF6, keys::kF7, keys::kF8,
                                               keys::kF9, keys::kF10};
    return Functional("F" + std::to_string(n), kF1 + n - 1,
                      held ? static_cast<std::uint16_t>(0x6800 + (n - 1) * 0x100) : kPlain[n - 1],
                      held);
  };
  Step space = Typed("Space", kSpace, ' ');
  walk.push_back(Screen("desktop", {}, {"Z I F R A"}));
  // The desktop is showing, so no Esc is needed yet; the later screens mostly begin with Esc to
  // leave the one before.
  walk.push_back(Screen("manual", {f(1)}, {"Handbuch zur Version"}));
  walk.push_back(Screen("calculator", {kEscKey, f(2)}, {"Taschenrechner"}));
  walk.push_back(Screen("character overview", {kEscKey, f(3)}, {"Kombiübersicht"}));
  walk.push_back(Screen("decimal table page 1", {kEscKey, f(4)}, {"Seite 1"}));
  // Space turns the page of the table that the step before has opened, so these two must stay
  // together.
  walk.push_back(Screen("decimal table page 2", {space}, {"Seite 2"}));
  walk.push_back(Screen("base converter", {kEscKey, f(5)}, {"Stellenwertsystemwandler"}));
  walk.push_back(Screen("hexadecimal table page 1", {kEscKey, f(6)}, {"Hexadezimale"}));
  walk.push_back(Screen("hexadecimal table page 2", {space}, {"Seite 2"}));
  walk.push_back(Screen("colour codes", {kEscKey, f(8)}, {" Farbencodes "}));
  walk.push_back(Screen("colour overview moved",
                        {kEscKey, f(9), Functional("Down", kDown, keys::kDown),
                         Functional("Down", kDown, keys::kDown)},
                        {" Farbübersicht "}));
  walk.push_back(Screen("colour combinations", {kEscKey, f(10)}, {" Blinkende Kombinationen "}));
  walk.push_back(Screen("colour attributes", {kEscKey, f(2, kLeftAlt)}, {" Farbattribute "}));
  walk.push_back(Screen("about screen", {kEscKey, f(1, kLeftAlt)}, {" Über "}));
  walk.push_back(Screen("quit question", {kEscKey, Functional("Alt-X", kX, keys::kAltX, kLeftAlt)},
                        {" Beenden "}));
  // The n answers the quit question left open by the step before, so that the program goes on. The
  // viewer opened by F7 then stays up for all the key steps.
  walk.push_back(Screen("keyboard viewer", {Typed("n", kN, 'n'), f(7)}, {" Scancodes "}));
}

void AddLetters(std::vector<Step>& walk) {
  walk.push_back(Typed("a", kA, 'a'));
  walk.push_back(Typed("left Shift a", kA, 'A', kLeftShift));
  walk.push_back(Typed("right Shift a", kA, 'A', kRightShift));
  // On the German keyboard z and y have changed places compared with the US one, so these two
  // steps show whether the layout is applied.
  walk.push_back(Typed("z", kZ, 'z'));
  walk.push_back(Typed("y", kY, 'y'));
  walk.push_back(Typed("ä", kUmlautA, 0x84));
  walk.push_back(Typed("Shift ä", kUmlautA, 0x8E, kLeftShift));
  walk.push_back(Typed("ö", kUmlautO, 0x94));
  walk.push_back(Typed("ü", kUmlautU, 0x81));
  walk.push_back(Typed("ß", kSharpS, 0xE1));
  walk.push_back(Typed("1", kDigit1, '1'));
  walk.push_back(Typed("Shift 1", kDigit1, '!', kLeftShift));
  walk.push_back(Typed("0", kDigit0, '0'));
  walk.push_back(Typed("AltGr q", kQ, '@', kAltGr));
  walk.push_back(Typed("AltGr 7", kDigit7, '{', kAltGr));
  walk.push_back(Typed("AltGr 8", kDigit8, '[', kAltGr));
  walk.push_back(Typed("AltGr ß", kSharpS, '\\', kAltGr));
  walk.push_back(Typed("AltGr +", kPlus, '~', kAltGr));
  walk.push_back(Typed("AltGr <", kLess, '|', kAltGr));
  walk.push_back(Typed("AltGr m", kM, 0xE6, kAltGr));
  Step ctrl_a = Typed("Ctrl a", kA, 1, kLeftCtrl);
  // Replaces the code Typed has computed: the high byte 0x1E is the scan code of A, the low byte
  // the control character 1. That character tells that Ctrl was held, so told is set as well.
  ctrl_a.codes = {0x1E01};
  ctrl_a.told = kLeftCtrl;
  walk.push_back(ctrl_a);
  // The same scan code as for Ctrl a, but with a zero character byte, as Alt combinations give no
  // character.
  walk.push_back(Functional("Alt a", kA, 0x1E00, kLeftAlt));
  walk.push_back(Functional("Alt 1", kDigit1, 0x7800, kLeftAlt));
  // Caps Lock changes the letters and the umlauts, Shift with it gives the small ones again.
  walk.push_back(Lock("Caps Lock on", kCapsLockKey));
  walk.push_back(Typed("Caps Lock a", kA, 'A'));
  walk.push_back(Typed("Caps Lock ä", kUmlautA, 0x8E));
  walk.push_back(Typed("Caps Lock ö", kUmlautO, 0x99));
  walk.push_back(Typed("Caps Lock ü", kUmlautU, 0x9A));
  // ß and the digit 1 expect the same codes as without Caps Lock: the lock acts on letters that
  // have a capital, not like a held Shift.
  walk.push_back(Typed("Caps Lock ß", kSharpS, 0xE1));
  walk.push_back(Typed("Caps Lock 1", kDigit1, '1'));
  walk.push_back(Typed("Caps Lock Shift a", kA, 'a', kLeftShift));
  walk.push_back(Typed("Caps Lock Shift ä", kUmlautA, 0x84, kLeftShift));
  // Has to come before the next group, which expects Caps Lock to be off.
  walk.push_back(Lock("Caps Lock off", kCapsLockKey));
}

void AddFunctionKeys(std::vector<Step>& walk) {
  struct Modified {
    const char* name;
    std::uint8_t held;
    std::uint16_t first, f11;
  };
  for (const Modified& m :
       {Modified{"", 0, 0x3B00, 0x8500}, Modified{"Shift ", kLeftShift, 0x5400, 0x8700},
        Modified{"Ctrl ", kLeftCtrl, 0x5E00, 0x8900}, Modified{"Alt ", kLeftAlt, 0x6800, 0x8B00}}) {
    for (int n = 1; n <= 12; ++n) {
      // Each modifier has two runs of codes, one for F1 to F10 and one for F11 and F12. Shift F3
      // is 0x5400 + 2 * 0x100 = 0x5600, Ctrl F12 is 0x8900 + 0x100 = 0x8A00.
      std::uint16_t code = n <= 10 ? static_cast<std::uint16_t>(m.first + (n - 1) * 0x100)
                                   : static_cast<std::uint16_t>(m.f11 + (n - 11) * 0x100);
      walk.push_back(Functional(std::string(m.name) + "F" + std::to_string(n),
                                n <= 10 ? kF1 + n - 1 : (n == 11 ? kF11 : kF12), code, m.held));
    }
  }
}

// For the movement keys the Shift code equals the plain one, so there only told shows that Shift
// was held; Ins and Del have codes of their own for it.
void AddCursorKeys(std::vector<Step>& walk) {
  struct Grey {
    const char* name;
    int keycode;
    std::uint16_t plain, shift, ctrl;
  };
  for (const Grey& g :
       {Grey{"Up", kUp, 0x4800, 0x4800, 0x8D00}, Grey{"Down", kDown, 0x5000, 0x5000, 0x9100},
        Grey{"Left", kLeft, 0x4B00, 0x4B00, 0x7300}, Grey{"Right", kRight, 0x4D00, 0x4D00, 0x7400},
        Grey{"Home", kHome, 0x4700, 0x4700, 0x7700}, Grey{"End", kEnd, 0x4F00, 0x4F00, 0x7500},
        Grey{"PgUp", kPgUp, 0x4900, 0x4900, 0x8400}, Grey{"PgDn", kPgDn, 0x5100, 0x5100, 0x7600},
        Grey{"Ins", kIns, 0x5200, 0x0500, 0x0400}, Grey{"Del", kDel, 0x5300, 0x0700, 0x0600}}) {
    Step shifted = Functional(std::string("Shift ") + g.name, g.keycode, g.shift, kLeftShift);
    Step ctrl = Functional(std::string("Ctrl ") + g.name, g.keycode, g.ctrl, kLeftCtrl);
    // Only Ins needs this among the grey keys: these terminals act on the combination themselves
    // and the program gets nothing.
    if (g.keycode == kIns) {
      shifted = Cannot(shifted, {TerminalKind::kVte, TerminalKind::kAlacritty},
                       "it keeps Shift-Ins for pasting");
      ctrl = Cannot(ctrl, {TerminalKind::kVte}, "it keeps Ctrl-Ins for copying");
    }
    walk.push_back(Functional(g.name, g.keycode, g.plain));
    walk.push_back(shifted);
    walk.push_back(ctrl);
  }
}

void AddKeypad(std::vector<Step>& walk) {
  struct Pad {
    const char* name;
    int keycode;
    std::uint16_t with_num, without_num;
  };
  // Both codes share the scan code in the high byte. With Num Lock the low byte is the character,
  // as in 0x4737 for '7' (0x37) or 0x532C for the German comma (0x2C); without it the low byte is
  // zero.
  const Pad pads[] = {
      {"7", kPad7, 0x4737, 0x4700}, {"8", kPad8, 0x4838, 0x4800},      {"9", kPad9, 0x4939, 0x4900},
      {"4", kPad4, 0x4B34, 0x4B00}, {"5", kPad5, 0x4C35, 0x4C00},      {"6", kPad6, 0x4D36, 0x4D00},
      {"1", kPad1, 0x4F31, 0x4F00}, {"2", kPad2, 0x5032, 0x5000},      {"3", kPad3, 0x5133, 0x5100},
      {"0", kPad0, 0x5230, 0x5200}, {"comma", kPadDot, 0x532C, 0x5300}};
  // This first round expects Num Lock to be off, so it has to run before the lock step below.
  for (const Pad& pad : pads) {
    Step step = Functional(std::string("keypad ") + pad.name, pad.keycode, pad.without_num);
    if (pad.keycode == kPad5) {
      step =
          Cannot(step, {TerminalKind::kAlacritty}, "its keypad 5 without Num Lock sends nothing");
    }
    walk.push_back(step);
  }
  walk.push_back(NumLockStep(Lock("Num Lock on", kNumLockKey)));
  // Four of the five terminals are excluded, so these codes are checked with kitty alone.
  for (const Pad& pad : pads) {
    walk.push_back(Cannot(
        Functional(std::string("Num Lock keypad ") + pad.name, pad.keycode, pad.with_num),
        {TerminalKind::kXterm, TerminalKind::kVte, TerminalKind::kAlacritty, TerminalKind::kFoot},
        "with Num Lock on its keypad sends the characters of the main keys (xterm, VTE, "
        "Alacritty), or Num Lock cannot be switched on (foot)"));
  }
  // Switches the lock back, since the later groups count on it being off.
  walk.push_back(NumLockStep(Lock("Num Lock off", kNumLockKey)));
  const char* grey = "it sends the grey keypad keys as the main keys' characters and Enter";
  walk.push_back(
      Cannot(Functional("keypad /", kPadSlash, 0x352F), {TerminalKind::kAlacritty}, grey));
  walk.push_back(
      Cannot(Functional("keypad *", kPadStar, 0x372A), {TerminalKind::kAlacritty}, grey));
  walk.push_back(
      Cannot(Functional("keypad -", kPadMinus, 0x4A2D), {TerminalKind::kAlacritty}, grey));
  walk.push_back(
      Cannot(Functional("keypad +", kPadPlus, 0x4E2B), {TerminalKind::kAlacritty}, grey));
  // Expects the same code as the main Enter key, 0x1C0D, although it is a different key.
  walk.push_back(
      Cannot(Functional("keypad Enter", kPadEnter, 0x1C0D), {TerminalKind::kAlacritty}, grey));
}

// Esc is pressed once here and Enter follows it; the double Esc is kept for AddEnd, which leaves
// the viewer with it.
void AddEditingKeys(std::vector<Step>& walk) {
  walk.push_back(kEscKey);
  walk.push_back(Functional("Enter", kEnter, 0x1C0D));
  walk.push_back(Functional("Backspace", kBackspace, 0x0E08));
  walk.push_back(Functional("Tab", kTab, 0x0F09));
  // The scan code of Tab with a zero character byte instead of 0x09, so that it differs from the
  // plain key.
  walk.push_back(Functional("Shift Tab", kTab, 0x0F00, kLeftShift));
  walk.push_back(Functional("Space", kSpace, 0x3920));
}

// Every modifier alone and in pairs, held and released, and the lock keys.
void AddLiveStates(std::vector<Step>& walk) {
  const std::pair<const char*, int> modifiers[] = {
      {"left Shift", kShiftLKey}, {"right Shift", kShiftRKey}, {"left Ctrl", kCtrlLKey},
      {"right Ctrl", kCtrlRKey},  {"left Alt", kAltLKey},      {"AltGr", kAltGrKey}};
  // Each modifier is released before the next goes down, so no state carries over between them.
  for (const auto& [name, keycode] : modifiers) {
    walk.push_back(Hold(std::string(name) + " held", keycode, true));
    walk.push_back(Hold(std::string(name) + " released", keycode, false));
  }
  const std::pair<int, int> pairs[] = {{kShiftLKey, kShiftRKey},
                                       {kCtrlLKey, kAltLKey},
                                       {kCtrlRKey, kAltGrKey},
                                       {kShiftRKey, kCtrlLKey}};
  for (const auto& [first, second] : pairs) {
    std::string name = std::to_string(first) + " and " + std::to_string(second);
    walk.push_back(MakeStep("keys " + name + " held", {{first, true}, {second, true}}));
    // The second key goes up first, and after this step neither is held. The step names show X key
    // codes, not key names.
    walk.push_back(MakeStep("keys " + name + " released", {{second, false}, {first, false}}));
  }
  // The locks go on one after the other and off in the same order, so their states overlap: after
  // Scroll Lock on all three are lit, and Caps Lock off then leaves the other two. With foot Num
  // Lock stays out of it. At the end all are off again.
  walk.push_back(Lock("Caps Lock on again", kCapsLockKey));
  walk.push_back(NumLockStep(Lock("Num Lock on again", kNumLockKey)));
  walk.push_back(Lock("Scroll Lock on", kScrollLockKey));
  walk.push_back(Lock("Caps Lock off again", kCapsLockKey));
  walk.push_back(NumLockStep(Lock("Num Lock off again", kNumLockKey)));
  walk.push_back(Lock("Scroll Lock off", kScrollLockKey));
}

// Must be the last group, because its final step ends the program.
void AddEnd(std::vector<Step>& walk) {
  walk.push_back(Screen("viewer left", {kEscKey, kEscKey}, {"Z I F R A"}));
  // The j that ends the program is held as a person holds a key: the program has switched the
  // kitty protocol off before it goes up, so that no release report reaches the shell.
  Step yes = Typed("j", kJ, 'j');
  // A chord without modifiers is just press and release, so position 1 lies between them: j down,
  // pause, j up.
  yes.strokes.insert(yes.strokes.begin() + 1, kPause);
  // Alt-X opens the quit question and j answers it; Screen keeps the extra pause, as it copies the
  // strokes unchanged.
  walk.push_back(
      Screen("farewell", {Functional("Alt-X", kX, keys::kAltX, kLeftAlt), yes}, {" Das war "}));
}

// The groups depend on this order: the viewer has to be open before the key groups, and each of
// them leaves the locks off and no key held for the next.
std::vector<Step> MakeWalk() {
  std::vector<Step> walk;
  AddScreens(walk);
  AddLetters(walk);
  AddFunctionKeys(walk);
  AddCursorKeys(walk);
  AddKeypad(walk);
  AddEditingKeys(walk);
  AddLiveStates(walk);
  AddEnd(walk);
  return walk;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold references to
// single steps.
const std::vector<Step>& Walk() {
  static const std::vector<Step> walk = MakeWalk();
  return walk;
}

}  // namespace zifra::test
