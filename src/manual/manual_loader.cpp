#include "manual/manual_loader.h"

#include "shell/startup.h"

namespace zifra::manual {

// Until the viewer reads the file, a manual counts as loaded when the start-up found one.
void LoadManual() {
  if (shell::ManualPath().empty()) shell::SetHelpEnabled(false);
}

}  // namespace zifra::manual
