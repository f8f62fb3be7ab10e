/*
 * Turns a cell's attribute byte into SGR parameters and its code into UTF-8, with as few bytes as
 * the look allows. PenFor chooses a pen by measuring candidate changes with the code that
 * AppendPenChange uses to emit them, and LooksAlike rejects candidates that would show a
 * difference. Colour depths send the parts that differ, while monochrome goes through MonoStyle,
 * where many attributes share one look. No state is kept here, so the caller passes the current
 * pen in.
 */
#include "platform/host/terminal/cell_style.h"

#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/host/terminal/palette.h"

namespace zifra::platform::host {
namespace {

constexpr std::uint8_t kBlinkBit = 0x80;

int Foreground(std::uint8_t attribute) {
  return attribute & 0x0F;
}
int Background(std::uint8_t attribute) {
  // The mask leaves out the blink bit, so a background lies in 0 to 7 and has no bright form.
  return (attribute >> 4) & 0x07;
}
bool Blinks(std::uint8_t attribute) {
  return (attribute & kBlinkBit) != 0;
}

// What a monochrome adapter makes of an attribute.
struct MonoStyle {
  bool visible = true;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const MonoStyle&) const = default;
};

MonoStyle MonoStyleOf(std::uint8_t attribute) {
  int fg = Foreground(attribute) & 7;
  int bg = Background(attribute);
  // Decided before brightness and blinking, so 0x08 and 0x80 are as invisible as 0x00. Of the
  // visible ones, 0x70 is reverse and 0x09 is bold and underlined.
  if (fg == 0 && bg == 0) return MonoStyle{.visible = false};
  bool bright = (attribute & 0x08) != 0;
  return MonoStyle{.visible = true,
                   .bold = bright,
                   .underline = fg == 1,
                   .reverse = fg == 0 && bg == 7,
                   .blink = Blinks(attribute)};
}

std::string ColorParameter(int pc_colour, bool foreground, ColorDepth depth) {
  const Rgb& rgb = kPcPalette[static_cast<std::size_t>(pc_colour)];
  std::string lead = foreground ? "38" : "48";
  switch (depth) {
    case ColorDepth::kTrueColor:
      return lead + ";2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) + ";" +
             std::to_string(rgb.blue);
    case ColorDepth::kPalette256:
      return lead + ";5;" + std::to_string(Nearest256(rgb));
    default: {
      int base = foreground ? (pc_colour >= 8 ? 90 : 30) : 40;
      return std::to_string(base + AnsiColor(pc_colour));
    }
  }
}

void AppendSgr(std::string& out, const std::vector<std::string>& parameters) {
  // An empty list would otherwise send ESC [ m, which resets the pen.
  if (parameters.empty()) return;
  out += "\x1b[";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) out += ';';
    out += parameters[i];
  }
  out += 'm';
}

std::vector<std::string> ColorChange(int from, std::uint8_t to, ColorDepth depth) {
  std::vector<std::string> parameters;
  bool known = from != kUnknownPen;
  auto before = static_cast<std::uint8_t>(known ? from : 0);
  // After this reset both colours are sent, but blinking only when it is wanted, since the reset
  // has turned it off.
  if (!known) parameters.emplace_back("0");
  // Terminals that make SGR 90-97 bold as well (the Linux console) keep that bold through a
  // following SGR 30-37: the intensity goes off where a bright colour ends.
  if (known && depth == ColorDepth::kAnsi16 && Foreground(before) >= 8 && Foreground(to) < 8)
    parameters.emplace_back("22");
  // From 0x1F to 0x17 at kAnsi16 the list holds 22 and the new foreground; the background stays 1
  // and is not sent.
  if (!known || Foreground(before) != Foreground(to))
    parameters.push_back(ColorParameter(Foreground(to), true, depth));
  if (!known || Background(before) != Background(to))
    parameters.push_back(ColorParameter(Background(to), false, depth));
  if (known ? Blinks(before) != Blinks(to) : Blinks(to))
    parameters.emplace_back(Blinks(to) ? "5" : "25");
  return parameters;
}

// Switches modes on one by one; a mode that has to go off resets all and starts again.
std::vector<std::string> MonoChange(int from, std::uint8_t to) {
  MonoStyle next = MonoStyleOf(to);
  MonoStyle now = from == kUnknownPen ? MonoStyle{} : MonoStyleOf(static_cast<std::uint8_t>(from));
  std::vector<std::string> parameters;
  // Different attributes can share a style: 0x02 and 0x07 are both plain, so going between them
  // sends nothing.
  if (from != kUnknownPen && now == next) return parameters;
  // Visibility is not compared here because no mode is sent for it: AppendGlyph writes a space for
  // a hidden cell.
  bool reset = from == kUnknownPen || (now.bold && !next.bold) ||
               (now.underline && !next.underline) || (now.reverse && !next.reverse) ||
               (now.blink && !next.blink);
  if (reset) {
    parameters.emplace_back("0");
    // The reset also cleared modes that should stay, and starting from plain makes the lines below
    // send them again: 0x09 to 0x01 gives 0 and 4.
    now = MonoStyle{};
  }
  if (next.bold && !now.bold) parameters.emplace_back("1");
  if (next.underline && !now.underline) parameters.emplace_back("4");
  if (next.blink && !now.blink) parameters.emplace_back("5");
  if (next.reverse && !now.reverse) parameters.emplace_back("7");
  return parameters;
}

constexpr std::uint8_t kFullBlock = 219;

bool BlankCode(std::uint8_t code) {
  return code == 0 || code == ' ' || code == 255;
}

bool Blank(std::uint8_t code, std::uint8_t attribute, ColorDepth depth) {
  return BlankCode(code) || (depth == ColorDepth::kMonochrome && !MonoStyleOf(attribute).visible);
}

bool MonoLooksAlike(std::uint8_t code, std::uint8_t pen, std::uint8_t attribute) {
  MonoStyle drawn = MonoStyleOf(pen);
  MonoStyle wanted = MonoStyleOf(attribute);
  if (!Blank(code, attribute, ColorDepth::kMonochrome)) return drawn == wanted;
  // Underline and reverse video show on a blank; bold does not, nor does hiding a blank.
  return drawn.underline == wanted.underline && drawn.reverse == wanted.reverse &&
         drawn.blink == wanted.blink;
}

std::size_t PenChangeLength(int from, std::uint8_t to, ColorDepth depth) {
  // Builds the real sequence and counts it, so the cost compared is the cost paid.
  std::string bytes;
  AppendPenChange(bytes, from, to, depth);
  return bytes.size();
}

}  // namespace

bool LooksAlike(std::uint8_t code, std::uint8_t pen, std::uint8_t attribute, ColorDepth depth) {
  if (pen == attribute) return true;
  if (depth == ColorDepth::kMonochrome) return MonoLooksAlike(code, pen, attribute);
  if (Blinks(pen) != Blinks(attribute)) return false;
  if (Blank(code, attribute, depth)) return Background(pen) == Background(attribute);
  if (code == kFullBlock) return Foreground(pen) == Foreground(attribute);
  // Blinking is equal by now, so the two attributes differ in a colour, and other glyphs are taken
  // to show both colours.
  return false;
}

bool SameGlyph(std::uint8_t a, std::uint8_t b, ColorDepth depth) {
  // A monochrome adapter hides the glyphs of some attributes.
  return depth != ColorDepth::kMonochrome || MonoStyleOf(a).visible == MonoStyleOf(b).visible;
}

std::uint8_t PenFor(int from, std::uint8_t code, std::uint8_t attribute, ColorDepth depth) {
  if (from == kUnknownPen || from == attribute) return attribute;
  auto now = static_cast<std::uint8_t>(from);
  std::size_t best_length = PenChangeLength(from, attribute, depth);
  // No pen costs less than none, and the pen as it is costs nothing.
  if (best_length == 0) return attribute;
  if (LooksAlike(code, now, attribute, depth)) return now;
  std::uint8_t best = attribute;
  // The pen with only its background and blinking changed, or only its foreground.
  const std::uint8_t candidates[] = {static_cast<std::uint8_t>((now & 0x0F) | (attribute & 0xF0)),
                                     static_cast<std::uint8_t>((now & 0x70) | (attribute & 0x8F))};
  // For a space wanted in 0x27 with pen 0x1E, the first candidate is 0x2E, which fits and changes
  // only the background. The second is 0x17, which is refused because its background is still 1.
  for (std::uint8_t candidate : candidates) {
    if (!LooksAlike(code, candidate, attribute, depth)) continue;
    std::size_t length = PenChangeLength(from, candidate, depth);
    // Strictly shorter, so on a tie the cell's own attribute stays the choice.
    if (length < best_length) {
      best = candidate;
      best_length = length;
    }
  }
  return best;
}

void AppendPenChange(std::string& out, int from, std::uint8_t to, ColorDepth depth) {
  // The pen is an int so that kUnknownPen, -1, equals no attribute byte and goes on to a full
  // change.
  if (from == to) return;
  AppendSgr(out,
            depth == ColorDepth::kMonochrome ? MonoChange(from, to) : ColorChange(from, to, depth));
}

void AppendGlyph(std::string& out, std::uint8_t code, std::uint8_t attribute, ColorDepth depth,
                 const FontPositions* font) {
  bool hidden = depth == ColorDepth::kMonochrome && !MonoStyleOf(attribute).visible;
  char32_t glyph = hidden ? U' ' : GlyphOf(code);
  if (font) {
    // A hidden cell looks up the space's position. When the font lacks the glyph, the ordinary
    // UTF-8 form below is sent.
    std::uint16_t position = (*font)[hidden ? ' ' : code];
    if (position != kNotInFont) return AppendUtf8(out, kDirectToFont + position);
  }
  AppendUtf8(out, glyph);
}

bool MayTakeOtherWidth(std::uint8_t code) {
  char32_t glyph = GlyphOf(code);
  // Box drawing and block elements fill this range and are left out, as is whatever lies below
  // U+2000: U+263A qualifies, U+2588 and U+00E9 do not.
  bool box_or_block = glyph >= 0x2500 && glyph <= 0x259F;
  return glyph >= 0x2000 && !box_or_block;
}

}  // namespace zifra::platform::host
