#include "toolkit/copy_source.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "toolkit/help_note.h"

namespace zifra::toolkit {
namespace {

std::vector<ValueInFocus> sources;

// Code 0 and 255 are shown blank too.
bool Blank(char code) {
  return code == ' ' || code == '\0' || code == '\xFF';
}

}  // namespace

CopySource::CopySource(ValueInFocus value) {
  sources.push_back(std::move(value));
}

CopySource::~CopySource() {
  sources.pop_back();
}

std::string ScreenText() {
  std::string text;
  for (int row = 1; row <= platform::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kColumns; ++column) {
      line += static_cast<char>(platform::console::CharAt(column, row));
    }
    while (!line.empty() && Blank(line.back())) line.pop_back();
    if (row > 1) text += '\n';
    text += Cp437ToUtf8(line);
  }
  return text;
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
