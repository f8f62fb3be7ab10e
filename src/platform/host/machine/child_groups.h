// The process groups of commands the program starts (a printer command and what it starts in
// turn) end with the program, whichever way it ends: its ordinary end, a signal, or the terminal
// gone; so does whatever such a command leaves behind in a group or session of its own, which
// the program adopts as a child subreaper. Ending them is async-signal-safe, so that a signal
// handler may do it.
#pragma once

#include <sys/types.h>

#include "platform/host/machine/clock.h"

namespace zifra::platform::host {

// How long a group asked to end has before it is killed.
inline constexpr int kGroupGraceMs = 300;

// What a command leaves behind, however far from it, becomes the program's child when its
// parent ends, so that it can be ended with the program. Called at start.
void AdoptOrphans();

// Before a command starts: when the groups kept fill every place, what earlier commands left
// running ends now to make room.
void MakeRoom();
// The group led by leader ends with the program at the latest.
// Pre: leader is the program's own child and leads its group. Nobody but this module reaps it:
// its zombie keeps the group's id from coming round to another process while it may be signalled.
void KeepUntilProgramEnds(pid_t leader);
// Kills the group at once and forgets it.
void EndGroup(pid_t leader);
// Forgets the groups of which nothing is left but the leader's zombie, which is reaped.
void ForgetEnded();

// SIGTERM to every group kept and to every child the program has adopted, SIGKILL to what is
// left of them after kGroupGraceMs; all of it reaped. Async-signal-safe; also done at exit().
void EndKeptGroups(const PollClock& clock = HostPollClock());

}  // namespace zifra::platform::host
