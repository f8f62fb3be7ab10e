/*
 * Keeps one file-local record behind accessor functions. The manual path, help switch and normal
 * attribute are changed through setters, while MainKey hands out a reference, so a tool can
 * overwrite the main loop's key in place.
 */
#include "shared/program_state.h"

#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/shared_texts.h"

namespace zifra::shared {
namespace {

using toolkit::Text;

struct State {
  Text manual_path;
  bool help_enabled = false;
  std::uint8_t normal_attribute = 0;
  std::uint8_t main_key = 0;
};

State state;

}  // namespace

const Text& ManualPath() {
  return state.manual_path;
}
void SetManualPath(const Text& path) {
  state.manual_path = path;
}

bool HelpEnabled() {
  return state.help_enabled;
}
void SetHelpEnabled(bool on) {
  state.help_enabled = on;
}

std::uint8_t NormalAttribute() {
  return state.normal_attribute;
}
void SetNormalAttribute(std::uint8_t attribute) {
  state.normal_attribute = attribute;
}

std::uint8_t& MainKey() {
  return state.main_key;
}

void SeedRandomFromClock() {
  platform::LocalTime now = platform::TheClock().Now();
  // Hundredths of a second since midnight: 23:59:59.99 gives 8639999, which fits easily in 32
  // bits.
  auto hundredths = static_cast<std::uint32_t>(
      ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths);
  platform::Randomize(hundredths);
}

void ResetSharedState() {
  // A fresh State brings back the member defaults; scheme and texts are kept elsewhere and need
  // their own calls.
  state = State{};
  SetScheme(ColorScheme{});
  SetVersionText(Text());
}

}  // namespace zifra::shared
