/*
 * The escape sequences for a change of pen are tested by their effect and by their bytes.
 * Transition builds the sequence from one attribute to the next, a terminal emulator takes it in,
 * and After reads back what the emulator shows. Two emulators, the project's own model and
 * libvterm, offer the same After, so the templates can drive either through all 65,536 pairs of
 * attributes. The table at the end pins the exact bytes, which the effect alone would leave open.
 */
#include "platform/host/terminal/cell_style.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <string>

#include "platform/host/terminal/palette.h"
#include "platform/host/terminal/terminal_model.h"

namespace zifra::platform::host {
namespace {

// What a terminal shows of its pen, as the attribute byte or the monochrome style it amounts to.
struct Shown {
  // After converts the terminal's ANSI number back, so this compares directly with the low half of
  // an attribute.
  int foreground = 0;  // PC colour 0 to 15
  int background = 0;
  bool bold = false, underline = false, reverse = false, blink = false;
};

// Exchanging the red and blue bits twice restores the number, so AnsiColor also serves for the way
// back. Index 12 gives AnsiColor(4) = 1, and with the intensity bit 9.
int PcColourOfAnsi(int index) {
  return AnsiColor(index & 7) | (index & 8);
}

// The pen after `from` was set from an unknown pen and then changed to `to`.
std::string Transition(int from, int to, ColorDepth depth) {
  // The cursor goes home first, so A always falls into the first cell and B into the second,
  // although the emulator is kept from one transition to the next.
  std::string bytes = "\x1b[H";
  // Starting from the unknown pen sets the pen completely, so nothing left over from the previous
  // transition can influence this one.
  AppendPenChange(bytes, kUnknownPen, static_cast<std::uint8_t>(from), depth);
  bytes += 'A';
  AppendPenChange(bytes, from, static_cast<std::uint8_t>(to), depth);
  bytes += 'B';
  return bytes;
}

// Adapts the project's terminal model to the After interface that the templates expect.
class ModelTerminal {
 public:
  explicit ModelTerminal(bool bright_is_bold) { model_.bright_is_bold = bright_is_bold; }
  Shown After(const std::string& bytes) {
    model_.Feed(bytes);
    // Positions count from 1 here, column first: this is the cell of the B.
    const test::ModelPen& pen = model_.At(2, 1).pen;
    auto index = [](const std::string& colour) {
      // Indexed colours are written as "a" and a number; anything else reads as 7.
      return colour.starts_with("a") ? std::stoi(colour.substr(1)) : 7;
    };
    int fg = index(pen.fg);
    // On such a terminal bold turns a dark colour into its bright partner. If the change from 0x1F
    // to 0x17 left bold on, the 7 would show as 15 and the test would fail.
    if (model_.bright_is_bold && pen.bold && fg < 8) fg += 8;
    return Shown{PcColourOfAnsi(fg), PcColourOfAnsi(index(pen.bg)),
                 pen.bold,           pen.underline,
                 pen.reverse,        pen.blink};
  }

 private:
  test::TerminalModel model_{4, 1};
};

// The same interface on libvterm, an independent emulator. The screen pointer belongs to the
// VTerm, so only the VTerm is freed.
class Libvterm {
 public:
  explicit Libvterm(bool bold_is_highbright) : vterm_(vterm_new(1, 4), vterm_free) {
    vterm_set_utf8(vterm_.get(), 1);
    screen_ = vterm_obtain_screen(vterm_.get());
    vterm_screen_reset(screen_, 1);
    vterm_state_set_bold_highbright(vterm_obtain_state(vterm_.get()), bold_is_highbright);
  }
  Shown After(const std::string& bytes) {
    vterm_input_write(vterm_.get(), bytes.data(), bytes.size());
    VTermScreenCell cell{};
    // Positions count from 0 here, row first: again the cell of the B.
    vterm_screen_get_cell(screen_, VTermPos{0, 1}, &cell);
    // A default colour is not read as an index; the caller's value stands in, 7 for the foreground
    // and 0 for the background.
    auto index = [](const VTermColor& colour, int otherwise) {
      return VTERM_COLOR_IS_INDEXED(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
                     !VTERM_COLOR_IS_DEFAULT_BG(&colour)
                 ? colour.indexed.idx
                 : otherwise;
    };
    return Shown{PcColourOfAnsi(index(cell.fg, 7)),
                 PcColourOfAnsi(index(cell.bg, 0)),
                 cell.attrs.bold != 0,
                 cell.attrs.underline != 0,
                 cell.attrs.reverse != 0,
                 cell.attrs.blink != 0};
  }

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  VTermScreen* screen_;
};

// Whatever pen came before, the 16-colour sequences leave exactly the attribute asked for: on a
// terminal that keeps bright and bold apart, on one that couples them like the Linux console and
// on libvterm with and without bold as bright.
template <typename Terminal>
void ExpectEveryTransitionShowsItsAttribute(Terminal terminal, const char* name) {
  for (int from = 0; from < 256; ++from) {
    for (int to = 0; to < 256; ++to) {
      Shown shown = terminal.After(Transition(from, to, ColorDepth::kAnsi16));
      // Puts the attribute byte together again: foreground 14, background 1 and blink give 0x0E +
      // 0x10 + 0x80 = 0x9E.
      int attribute = shown.foreground | shown.background << 4 | (shown.blink ? 0x80 : 0);
      // ASSERT ends this terminal's loops at the first mismatch, which would otherwise repeat for
      // thousands of pairs; the caller still goes on to the next terminal.
      ASSERT_EQ(attribute, to) << name << ": from " << from << " to " << to;
    }
  }
}

TEST(CellStyleTest, SixteenColoursShowEveryAttributeAfterEveryOther) {
  ExpectEveryTransitionShowsItsAttribute(ModelTerminal(false), "model");
  ExpectEveryTransitionShowsItsAttribute(ModelTerminal(true), "model, bright is bold");
  ExpectEveryTransitionShowsItsAttribute(Libvterm(false), "libvterm");
  ExpectEveryTransitionShowsItsAttribute(Libvterm(true), "libvterm, bold is bright");
}

// A monochrome adapter's style (bright bold, foreground 1 underlined, dark on light grey reverse,
// blink) after every other style.
template <typename Terminal>
void ExpectEveryMonochromeTransitionShowsItsStyle(Terminal terminal, const char* name) {
  for (int from = 0; from < 256; ++from) {
    for (int to = 0; to < 256; ++to) {
      Shown shown = terminal.After(Transition(from, to, ColorDepth::kMonochrome));
      int fg = to & 7, bg = (to >> 4) & 7;
      // Black on black shows nothing, so no style is expected for 0x00, nor for 0x08, 0x80 or
      // 0x88, whatever their bright and blink bits say.
      bool visible = fg != 0 || bg != 0;
      SCOPED_TRACE(std::string(name) + ": from " + std::to_string(from) + " to " +
                   std::to_string(to));
      ASSERT_EQ(shown.bold, visible && (to & 8) != 0);
      ASSERT_EQ(shown.underline, visible && fg == 1);
      // Reverse needs exactly foreground 0 on background 7. With the bright bit, 0x78, it is
      // reverse and bold together.
      ASSERT_EQ(shown.reverse, visible && fg == 0 && bg == 7);
      ASSERT_EQ(shown.blink, visible && (to & 0x80) != 0);
    }
  }
}

TEST(CellStyleTest, MonochromeShowsEveryStyleAfterEveryOther) {
  ExpectEveryMonochromeTransitionShowsItsStyle(ModelTerminal(true), "model");
  ExpectEveryMonochromeTransitionShowsItsStyle(Libvterm(false), "libvterm");
}

struct ChangeCase {
  const char* what;
  ColorDepth depth;
  // An int, since the old pen may be kUnknownPen and not an attribute byte.
  int from, to;
  std::string bytes;
};

class PenChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PenChangeTest, SendsTheFewestParametersThatAreSafe) {
  std::string bytes;
  AppendPenChange(bytes, GetParam().from, static_cast<std::uint8_t>(GetParam().to),
                  GetParam().depth);
  EXPECT_EQ(bytes, GetParam().bytes) << GetParam().what;
}

// Colour codes are 30 or 90 plus the ANSI number for dark or bright foregrounds and 40 plus it for
// backgrounds. 0x9E from an unknown pen is thus a reset, 93 for foreground 14, 44 for background 1
// and 5 for blink. Leaving a bright colour sends 22 before the dark one, but entering it needs no
// such step. In monochrome, taking a style away goes through a full reset, adding one sends only
// that style, and 0x17 and 0x07 look alike, so nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Transitions, PenChangeTest,
    ::testing::Values(
        ChangeCase{"bright to dark ends the intensity", ColorDepth::kAnsi16, 0x1F, 0x17,
                   "\x1b[22;37m"},
        ChangeCase{"bright to black", ColorDepth::kAnsi16, 0x7E, 0x70, "\x1b[22;30m"},
        ChangeCase{"dark to bright", ColorDepth::kAnsi16, 0x17, 0x1F, "\x1b[97m"},
        ChangeCase{"bright to bright", ColorDepth::kAnsi16, 0x1E, 0x1F, "\x1b[97m"},
        ChangeCase{"only the background", ColorDepth::kAnsi16, 0x1F, 0x4F, "\x1b[41m"},
        ChangeCase{"blink on", ColorDepth::kAnsi16, 0x17, 0x97, "\x1b[5m"},
        ChangeCase{"blink off", ColorDepth::kAnsi16, 0x97, 0x17, "\x1b[25m"},
        ChangeCase{"bright blinking to dark", ColorDepth::kAnsi16, 0x9F, 0x17, "\x1b[22;37;25m"},
        ChangeCase{"from an unknown pen", ColorDepth::kAnsi16, kUnknownPen, 0x9E,
                   "\x1b[0;93;44;5m"},
        ChangeCase{"256 colours need no intensity reset", ColorDepth::kPalette256, 0x1F, 0x17,
                   "\x1b[38;5;248m"},
        ChangeCase{"monochrome bright to normal", ColorDepth::kMonochrome, 0x0F, 0x07, "\x1b[0m"},
        ChangeCase{"monochrome normal to bright", ColorDepth::kMonochrome, 0x07, 0x0F, "\x1b[1m"},
        ChangeCase{"monochrome blink off", ColorDepth::kMonochrome, 0x87, 0x07, "\x1b[0m"},
        ChangeCase{"monochrome alike", ColorDepth::kMonochrome, 0x17, 0x07, ""}));

}  // namespace
}  // namespace zifra::platform::host
