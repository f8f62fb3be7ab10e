#include "icon.h"

#include "platform/console.h"
#include "shared/color_scheme.h"
#include "shell/startup.h"
#include "toolkit/output.h"
#include "toolkit/windows.h"

namespace zifra::pictures {

Screen IconScreen() {
  platform::VirtualDevices dev;
  dev.Install();
  ResetModules();
  shell::StartUp();
  const shared::ColorScheme& s = shared::Scheme();
  // A margin of desktop left and above, the shadow right and below.
  toolkit::OpenWindow(3, 4, 13, 8, s.WindowBg, s.FrameFg, true, " ZIFRA ");
  // Two characters with their decimal and hexadecimal codes, in the program's input fields.
  toolkit::WriteAtColored(2, 2, s.FieldFg, s.FieldBg, "A 65  41h");
  toolkit::WriteAtColored(2, 4, s.FieldFg, s.FieldBg, "\x10 16  10h");
  return Screen{platform::console::Buffer(), platform::console::Cursor()};
}

}  // namespace zifra::pictures
