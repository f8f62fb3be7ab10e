/*
 * Keeps a stack of callbacks, pushed when a CopySource is made and popped when it ends, and copies
 * as UTF-8 what the newest one returns at that moment, or the screen's text when the stack is
 * empty.
 */
#include "toolkit/copy_source.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "toolkit/help_note.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

std::vector<ValueInFocus> sources;

// The screen's 25 lines as UTF-8 text, line by line, trailing blanks cut.
std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= platform::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kColumns; ++column) {
      line += static_cast<char>(platform::console::CharAt(column, row));
    }
    if (row > 1) text += '\n';
    text += Cp437ToUtf8(TrimRight(line));
  }
  return text;
}

}  // namespace

CopySource::CopySource(ValueInFocus value) {
  sources.push_back(std::move(value));
}

CopySource::~CopySource() {
  // Takes off the newest entry, whichever object is ending, so sources must end in reverse order
  // of creation, as nested locals do.
  sources.pop_back();
}

void CopyInFocus() {
  if (sources.empty()) {
    platform::TheDisplay().Copy(ScreenText());
    PostNote(Tr("Kopiert: der Bildschirm"));
    return;
  }
  Text value = sources.back()();
  platform::TheDisplay().Copy(Cp437ToUtf8(value));
  PostNote(Tr("Kopiert: ") + value);
}

void ResetCopySources() {
  sources.clear();
}

}  // namespace zifra::toolkit
