#include "platform/host/machine/child_groups.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/host/machine/process_table.h"

namespace zifra::platform::host {
namespace {

// A signal handler reads them: lock-free atomics only. 0 is a free slot; every other value is
// the id of a leader that the program has not reaped.
constexpr std::size_t kSlots = 16;
std::array<std::atomic<pid_t>, kSlots> kept{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr int kLookMs = 5;
// What SIGKILL leaves is gone at once; its reaping is not waited for long.
constexpr int kKilledReapMs = 100;

bool IsKeptLeader(pid_t pid) {
  for (std::atomic<pid_t>& slot : kept) {
    if (slot.load() == pid) return true;
  }
  return false;
}

// What /proc tells of the kept groups and the program's children, in one look.
struct Census {
  pid_t self = getpid();
  // A signal for every child that has not ended; 0 for none.
  int signal_number = 0;
  // Per slot: whether a process of the group other than its leader is left, and whether the
  // leader has ended.
  std::array<bool, kSlots> members{};
  std::array<bool, kSlots> leader_ended{};
  bool live_children = false;
};

void CountGroup(const ProcessEntry& process, Census& census) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    pid_t leader = kept[i].load();
    if (leader <= 0 || process.group != leader) continue;
    if (process.pid != leader) census.members[i] = true;
    if (process.pid == leader) census.leader_ended[i] = process.zombie;
  }
}

// A child that has ended and leads no kept group is reaped: an adopted orphan, or what a
// command started and left.
void CountChild(const ProcessEntry& process, Census& census) {
  if (process.parent != census.self) return;
  if (process.zombie) {
    if (!IsKeptLeader(process.pid)) waitpid(process.pid, nullptr, WNOHANG);
    return;
  }
  census.live_children = true;
  if (census.signal_number == 0) return;
  // Unreaped, the child's id is its own, and so is the group it leads.
  kill(process.pid, census.signal_number);
  if (process.group == process.pid) kill(-process.pid, census.signal_number);
}

void Count(const ProcessEntry& process, void* context) {
  auto& census = *static_cast<Census*>(context);
  CountGroup(process, census);
  CountChild(process, census);
}

Census Look(int signal_number = 0) {
  Census census;
  census.signal_number = signal_number;
  VisitProcesses(Count, &census);
  return census;
}

bool AnythingLeft(const Census& census) {
  if (census.live_children) return true;
  for (bool members : census.members) {
    if (members) return true;
  }
  return false;
}

void SignalKept(int signal_number) {
  for (std::atomic<pid_t>& slot : kept) {
    if (pid_t leader = slot.load(); leader > 0) kill(-leader, signal_number);
  }
}

// True when nothing of the kept groups and no child is left by deadline_ms; signal_number,
// if any, goes to every child not yet ended at each look.
bool AwaitGone(const PollClock& clock, std::int64_t deadline_ms, int signal_number) {
  for (;;) {
    if (!AnythingLeft(Look(signal_number))) return true;
    if (clock.now_ms() >= deadline_ms) return false;
    clock.poll_ms(-1, 0, kLookMs);
  }
}

void Forget(std::atomic<pid_t>& slot) {
  pid_t leader = slot.load();
  if (leader > 0) waitpid(leader, nullptr, WNOHANG);
  slot.store(0);
}

bool TakeSlot(pid_t leader) {
  for (std::atomic<pid_t>& slot : kept) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, leader)) return true;
  }
  return false;
}

}  // namespace

void AdoptOrphans() {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void MakeRoom() {
  ForgetEnded();
  for (std::atomic<pid_t>& slot : kept) {
    if (slot.load() == 0) return;
  }
  EndKeptGroups();
}

void KeepUntilProgramEnds(pid_t leader) {
  [[maybe_unused]] static const bool at_exit = std::atexit([] { EndKeptGroups(); }) == 0;
  // Without room it is still ended at the end, as a child of the program's.
  TakeSlot(leader);
}

void EndGroup(pid_t leader) {
  kill(-leader, SIGKILL);
  while (waitpid(leader, nullptr, 0) < 0 && errno == EINTR) {
  }
  for (std::atomic<pid_t>& slot : kept) {
    pid_t expected = leader;
    slot.compare_exchange_strong(expected, 0);
  }
}

void ForgetEnded() {
  Census census = Look();
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (census.leader_ended[i] && !census.members[i]) Forget(kept[i]);
  }
}

void EndKeptGroups(const PollClock& clock) {
  SignalKept(SIGTERM);
  if (!AwaitGone(clock, clock.now_ms() + kGroupGraceMs, SIGTERM)) {
    SignalKept(SIGKILL);
    AwaitGone(clock, clock.now_ms() + kKilledReapMs, SIGKILL);
  }
  for (std::atomic<pid_t>& slot : kept) Forget(slot);
}

}  // namespace zifra::platform::host
