#include "colours/colour_combinations.h"

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/messages.h"
#include "shared/color_scheme.h"
#include "shared/shared_texts.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/windows.h"

namespace zifra::colours {
namespace {

namespace console = platform::console;

// The window inside, in screen coordinates.
constexpr int kLeft = 14, kTop = 6, kRight = 67, kBottom = 20;
constexpr int kPanelAttributes = 128;

// A panel's box inside the region from the window's left edge down from region_top.
void DrawPanelBox(int region_top, int screen_top, const std::string& title) {
  toolkit::SetWindow(kLeft, region_top, kRight, kBottom);
  int top = screen_top - region_top + 1;
  toolkit::DrawBox(3, top, 52, top + 2, shared::Scheme().AccentFg, {}, false, title);
}

// One "$" per attribute; the 48-column region wraps them into rows.
void FillPanel(int screen_top, int first_attribute) {
  toolkit::SetWindow(17, screen_top, 64, screen_top + 4);
  for (int attribute = first_attribute; attribute < first_attribute + kPanelAttributes;
       ++attribute) {
    console::SetAttribute(static_cast<std::uint8_t>(attribute));
    console::Write("$");
  }
}

}  // namespace

void ShowColorCombinations() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(kLeft, kTop, kRight, kBottom, s.WindowBg, s.FrameFg, true, Tr(" Farben "));
  DrawPanelBox(kTop, 8, Tr(" Normale Kombinationen "));
  toolkit::ShowHelpLine(Tr("Zeigt alle Farbkombinationen des Textmodus an"), toolkit::kHelpShow);
  FillPanel(8, 0);
  // The last "$" left its own attribute; the second box gets the colours of the first.
  toolkit::SetColors(s.FrameFg, s.WindowBg);
  DrawPanelBox(8, 14, Tr(" Blinkende Kombinationen "));
  FillPanel(14, kPanelAttributes);
  toolkit::SetWindow(kLeft, kTop, kRight, kBottom);
  toolkit::MessageBox(21, 14, 15, 2, s.WindowBg, true, true, true, shared::HelpAnyKey());
}

}  // namespace zifra::colours
