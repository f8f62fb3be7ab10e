// What the kernel tells about another process, and a clock for measuring it, for the benchmarks.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace zifra::bench {

double MonotonicSeconds();
// Milliseconds since the wall clock's second last changed.
int MsIntoSecond();

// CPU time of the process, all its threads; -1 when it cannot be read.
double CpuSeconds(pid_t pid);
// How often the process went to sleep of its own accord: each is one wake-up later.
long VoluntarySwitches(pid_t pid);
// Write system calls made so far (any descriptor).
long WriteCalls(pid_t pid);
// Resident memory in KB (VmRSS).
long ResidentKb(pid_t pid);

// Prints one figure beside its target; smaller is better.
void PrintFigure(std::string_view what, double value, std::string_view unit, double target);

}  // namespace zifra::bench
