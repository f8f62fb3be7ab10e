#include "shell/startup.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "printing/printer_stream.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "toolkit/keys.h"
#include "toolkit/number_field.h"
#include "toolkit/output.h"
#include "toolkit/screen_stack.h"
#include "toolkit/windows.h"

namespace zifra::shell {
namespace {

using toolkit::Text;

struct SharedState {
  ColorScheme scheme{};
  Text version_text;
  Text banner;
  Text manual_path;
  bool help_enabled = false;
  std::uint8_t normal_attribute = 0;
};

SharedState shared;

void ReportArguments() {
  platform::console::Write("\r\n" + ProductName() +
                           " : Es werden keine Parameteraufrufe unterstützt !"_cp +
                           "\r\nMit beliebiger Taste weiter...\r\n");
  toolkit::WaitAnyKey();
}

void SetDisplayMode() {
  bool color = toolkit::IsColorDisplay();
  platform::console::SetTextMode(color ? 3 : 7);
  shared.scheme = color ? kColorDisplayScheme : kMonochromeScheme;
}

void HandFieldColors() {
  const ColorScheme& s = shared.scheme;
  toolkit::InputFieldColors() =
      toolkit::InputColors{s.LabelFg, s.LabelBg, s.FieldFg, s.FieldBg, s.FieldFreshBg};
}

Text ManualSearchPath() {
  Text path = platform::TheSystem().Environment("PATH");
  Text data = platform::TheSystem().DataDirectory();
  if (!data.empty()) path += (path.empty() ? "" : ":") + data;
  return path;
}

}  // namespace

const ColorScheme& Scheme() {
  return shared.scheme;
}

const Text& ProductName() {
  static const Text name = "ZIFRA";
  return name;
}

const Text& VersionText() {
  return shared.version_text;
}
const Text& Banner() {
  return shared.banner;
}

const Text& DesktopLine() {
  static const Text line = toolkit::RepeatChar(176, 80);
  return line;
}

const Text& HelpChoose() {
  static const Text text =
      "Mit [Positionierungstasten] oder [Kurztaste] nach Belieben auswählen"_cp;
  return text;
}

const Text& HelpAnyKey() {
  static const Text text = "Mit jeder beliebigen [Taste] geht's weiter"_cp;
  return text;
}

const Text& HelpEnterValue() {
  static const Text text = "Gewünschten Wert eingeben"_cp;
  return text;
}

const Text& ManualPath() {
  return shared.manual_path;
}
bool HelpEnabled() {
  return shared.help_enabled;
}
void SetHelpEnabled(bool on) {
  shared.help_enabled = on;
}
std::uint8_t NormalAttribute() {
  return shared.normal_attribute;
}

void SeedRandomFromClock() {
  platform::LocalTime now = platform::TheClock().Now();
  auto hundredths = static_cast<std::uint32_t>(
      ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths);
  platform::Randomize(hundredths);
}

void StartUp() {
  toolkit::StartScreenStack();
  printing::OpenPrinterStream();
  toolkit::StartToolkit();
  platform::TheSpeaker().Silence();
  platform::TheSystem().SetBreakChecking(false);
  SeedRandomFromClock();
  shared.version_text = toolkit::RealToStr(2.2L, 0, 1);
  shared.banner = "Z I F R A   Version " + shared.version_text;
  toolkit::FullScreenWindow();
  toolkit::SetColors(7, 0);
  platform::console::ClearWindow();
  if (platform::TheSystem().ArgumentCount() > 0) ReportArguments();
  SetDisplayMode();
  toolkit::ShowCursor(false);
  shared.normal_attribute = platform::console::Attribute();
  shared.manual_path = toolkit::FindOnPath("HANDBUCH.TXT", ManualSearchPath());
  shared.help_enabled = true;
  HandFieldColors();
  toolkit::SetClockEnabled(true);
  toolkit::SetHelpLineEnabled(true);
  toolkit::SetShadowsEnabled(true);
  DrawDesktop();
  toolkit::FullScreenWindow();
}

void Start() {
  StartUp();
  MainLoop();
}

void DrawDesktop() {
  const ColorScheme& s = shared.scheme;
  toolkit::SetColors(s.DesktopFg, s.DesktopBg);
  platform::console::ClearWindow();
  for (int row = 2; row <= 24; ++row) toolkit::WriteAt(1, row, DesktopLine());
  toolkit::SetColors(15, 1);
  toolkit::SetWindow(1, 24, 80, 25);
  platform::console::ClearWindow();
  toolkit::WriteAt(6, 1, shared.banner.substr(0, 12));
  toolkit::WriteAt(21, 1, shared.banner.substr(12));
  toolkit::FullScreenWindow();
}

void ResetShell() {
  shared = SharedState{};
  ResetMainLoop();
  ResetMenus();
}

}  // namespace zifra::shell
