// The process groups of commands the program starts (a printer command and what it starts in
// turn) end with the program, whichever way it ends: its ordinary end, a signal, or the terminal
// gone. Ending them is async-signal-safe, so that a signal handler may do it.
#pragma once

#include <sys/types.h>

namespace zifra::platform::host {

// How long a group asked to end has before it is killed.
inline constexpr int kGroupGraceMs = 300;

// The group ends with the program, at the latest. A group that has ended since an earlier call
// is let go of here.
void KeepUntilProgramEnds(pid_t group);
// The caller has killed the group itself.
void LetGo(pid_t group);
// Whether any process of the group is left, zombies of the program's own children included.
bool HasMembers(pid_t group);

// SIGTERM to every group kept, SIGKILL to what is left of them after kGroupGraceMs; the program's
// own children among them are reaped. Async-signal-safe; also done at exit().
void EndKeptGroups();

}  // namespace zifra::platform::host
