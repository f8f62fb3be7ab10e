#include "platform/host/machine/child_groups.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace zifra::platform::host {
namespace {

// A signal handler reads them: lock-free atomics only. 0 is a free slot.
std::array<std::atomic<pid_t>, 16> kept{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr int kLookMs = 5;
// What SIGKILL leaves is gone at once; its reaping is not waited for long.
constexpr int kKilledReapMs = 100;

std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void Pause() {
  timespec pause{0, kLookMs * 1'000'000L};
  nanosleep(&pause, nullptr);
}

void SignalKept(int signal_number) {
  for (std::atomic<pid_t>& slot : kept) {
    if (pid_t group = slot.load(); group > 0) kill(-group, signal_number);
  }
}

// True when every kept group is empty by deadline_ms; the program's own children are reaped on
// the way, or they would count as members for ever.
bool AwaitEmpty(std::int64_t deadline_ms) {
  for (;;) {
    bool members = false;
    for (std::atomic<pid_t>& slot : kept) {
      pid_t group = slot.load();
      if (group <= 0) continue;
      while (waitpid(-group, nullptr, WNOHANG) > 0) {
      }
      members = members || HasMembers(group);
    }
    if (!members) return true;
    if (NowMs() >= deadline_ms) return false;
    Pause();
  }
}

void ForgetEnded() {
  for (std::atomic<pid_t>& slot : kept) {
    pid_t group = slot.load();
    if (group > 0 && !HasMembers(group)) slot.compare_exchange_strong(group, 0);
  }
}

bool TakeSlot(pid_t group) {
  for (std::atomic<pid_t>& slot : kept) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, group)) return true;
  }
  return false;
}

}  // namespace

bool HasMembers(pid_t group) {
  return kill(-group, 0) == 0 || errno == EPERM;
}

void KeepUntilProgramEnds(pid_t group) {
  [[maybe_unused]] static const bool at_exit = std::atexit(EndKeptGroups) == 0;
  ForgetEnded();
  if (TakeSlot(group)) return;
  // Every slot holds what earlier commands left running: that ends now to make room.
  EndKeptGroups();
  TakeSlot(group);
}

void LetGo(pid_t group) {
  for (std::atomic<pid_t>& slot : kept) {
    pid_t expected = group;
    slot.compare_exchange_strong(expected, 0);
  }
}

void EndKeptGroups() {
  // What a dying command leaves becomes the program's child, to be reaped here: an init that
  // reaps no orphans would keep their zombies in the group.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  SignalKept(SIGTERM);
  if (!AwaitEmpty(NowMs() + kGroupGraceMs)) {
    SignalKept(SIGKILL);
    AwaitEmpty(NowMs() + kKilledReapMs);
  }
  for (std::atomic<pid_t>& slot : kept) slot.store(0);
}

}  // namespace zifra::platform::host
