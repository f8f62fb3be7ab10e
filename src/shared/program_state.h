// What the program keeps between its tools: the manual found at start-up, the help switch, the
// console's normal attribute and the main loop's key, which several tools leave behind.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::shared {

// The manual found at start-up, empty when there is none.
const toolkit::Text& ManualPath();
void SetManualPath(const toolkit::Text& path);

bool HelpEnabled();
void SetHelpEnabled(bool on);

// The attribute the console had when the program started, given back at its end.
std::uint8_t NormalAttribute();
void SetNormalAttribute(std::uint8_t attribute);

// The key code the main loop works on; several tools leave their last key here.
std::uint8_t& MainKey();

// Seeds the random generator from the time of day.
void SeedRandomFromClock();

// All shared state, colours and texts included, as before start-up.
void ResetSharedState();

}  // namespace zifra::shared
