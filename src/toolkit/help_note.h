// A short note on the help line: it says what was copied or where a list was printed, for two
// seconds, then the help line is as it was. Nothing else on the screen changes.
#pragma once

#include <string_view>

namespace zifra::toolkit {

inline constexpr int kNoteMs = 2000;

// The note appears once the program waits for a key again, so that the screen it is shown on
// is the one the user looks at, not one about to be closed.
void PostNote(std::string_view text);
// While the program waits for a key: shows a posted note and ends a shown one whose time is up.
// True while a note is shown, whose end the wait must watch for.
bool TendNote();
// A key is taken: the note ends with it, so that it never outlives its screen.
void EndNote();
void ResetNotes();

}  // namespace zifra::toolkit
