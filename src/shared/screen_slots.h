// The slots of the screen stack that the shell and the tools share: each slot's copy has one
// owner and one meaning.
#pragma once

namespace zifra::shared {

// The screen of the moment, with the open pull-down, kept while a tool runs.
inline constexpr int kMomentSlot = 0;
// The desktop without any pull-down, kept once before the main loop's first key.
inline constexpr int kDesktopSlot = 1;
// What lies below the direct entry dialog of the character overview and the colour attributes.
inline constexpr int kDirectEntrySlot = 18;
// What lies below a printing error.
inline constexpr int kPrintErrorSlot = 19;

}  // namespace zifra::shared
