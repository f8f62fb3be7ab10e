/*
 * Saves the screen, runs one number field in a window and puts the screen back; whatever copy the
 * slot held before is lost.
 */
#include "toolkit/direct_entry.h"

#include "platform/messages.h"
#include "toolkit/dialogs.h"
#include "toolkit/number_field.h"
#include "toolkit/output.h"
#include "toolkit/screen_stack.h"
#include "toolkit/windows.h"

namespace zifra::toolkit {

std::int32_t AskDirectEntry(int row, int slot, int background, int frame_color,
                            std::string_view help) {
  SaveScreen(slot);
  OpenWindow(29, row, 51, row, background, frame_color, false, Tr(" Direkteingabe "));
  ShowCursor(true);
  // The set is shared, so the caller's exit keys stay cleared after the return.
  ExitKeys().reset();
  std::int32_t number = EditNumber(2, 1, 3, Tr("Dezimalnummer : "), help, 0, false);
  ShowCursor(false);
  RestoreScreen(slot, true);
  return number;
}

}  // namespace zifra::toolkit
