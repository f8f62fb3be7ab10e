// The processes of the machine as /proc lists them, read without taking memory from the heap,
// so that a signal handler may read them.
#pragma once

#include <sys/types.h>

namespace zifra::platform::host {

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  // Ended, waiting for its parent to reap it.
  bool zombie = false;
};

using ProcessVisit = void (*)(const ProcessEntry& process, void* context);

// Calls visit for every process that /proc lists, in its order; false when /proc cannot be read.
// Async-signal-safe.
bool VisitProcesses(ProcessVisit visit, void* context);

}  // namespace zifra::platform::host
