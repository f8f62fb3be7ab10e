/*
 * Serves the shared texts in two ways: version and banner are stored by SetVersionText and handed
 * out by reference, while the help texts pass through Tr on each call and come back by value.
 */
#include "shared/shared_texts.h"

#include "platform/cp437.h"
#include "platform/messages.h"
#include "toolkit/text.h"

namespace zifra::shared {
namespace {

using toolkit::Text;

Text version_text;
Text banner;

}  // namespace

const Text& ProductName() {
  static const Text name = "ZIFRA";
  return name;
}

const Text& VersionText() {
  return version_text;
}

const Text& Banner() {
  return banner;
}

const Text& DesktopLine() {
  static const Text line = toolkit::RepeatChar(176, 80);
  return line;
}

Text HelpChoose() {
  return Tr("Mit [Positionierungstasten] oder [Kurztaste] nach Belieben auswählen"_cp);
}

Text HelpAnyKey() {
  return Tr("Mit jeder beliebigen [Taste] geht's weiter"_cp);
}

Text HelpEnterValue() {
  return Tr("Gewünschten Wert eingeben"_cp);
}

void SetVersionText(const Text& version) {
  version_text = version;
  // The spaced name and its gap take 12 characters; the screens that split the banner depend on
  // this.
  banner = version.empty() ? Text() : "Z I F R A   Version " + version;
}

}  // namespace zifra::shared
