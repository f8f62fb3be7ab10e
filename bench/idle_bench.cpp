// Idle cost of the program at its desktop: CPU seconds per wall second, bytes written to the
// terminal per second, wake-ups per second, and the time from start to the first complete frame.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace {

using zifra::test::PtySession;
using zifra::test::WaitForDesktop;

constexpr int kIdleSeconds = 10;
constexpr double kCpuTarget = 0.001;
constexpr double kBytesTarget = 40;
constexpr double kFirstFrameTargetMs = 20;

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time of another process, all its threads, from its process CPU clock.
double CpuSeconds(pid_t pid) {
  clockid_t clock{};
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// How often the process went to sleep of its own accord: each is one wake-up later.
long VoluntarySwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
  }
  return -1;
}

// A process that does nothing but wait as the idle program does, in poll on a terminal and a
// pipe for at most 50 ms, as a baseline measured in the same window: on a virtual machine the
// wake-ups alone can cost more than the CPU target.
pid_t StartWakeUpBaseline() {
  pid_t child = fork();
  if (child != 0) return child;
  int master = -1;
  int slave = -1;
  int never[2];
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || pipe(never) != 0) _exit(1);
  pollfd fds[2] = {{slave, POLLIN, 0}, {never[0], POLLIN, 0}};
  for (;;) poll(fds, 2, 50);
}

const char* Verdict(double value, double target) {
  return value < target ? "meets" : "MISSES";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH-TO-ZIFRA\n", argv[0]);
    return 2;
  }
  double started = WallSeconds();
  PtySession session(argv[1], PtySession::Options{});
  bool drawn = WaitForDesktop(session);
  double first_frame_ms = (WallSeconds() - started) * 1000;
  if (!drawn) {
    std::fprintf(stderr, "the desktop did not appear:\n%s%s\n", session.ScreenDump().c_str(),
                 session.ErrorOutput().c_str());
    return 1;
  }
  // Let the first pass of the main loop finish before the idle period starts.
  session.WaitFor([] { return false; }, 1000);

  pid_t pid = session.Pid();
  pid_t baseline = StartWakeUpBaseline();
  double baseline_before = CpuSeconds(baseline);
  double cpu_before = CpuSeconds(pid);
  long switches_before = VoluntarySwitches(pid);
  std::uint64_t bytes_before = session.BytesRead();
  double wall_before = WallSeconds();
  session.WaitFor([] { return false; }, kIdleSeconds * 1000);
  double wall = WallSeconds() - wall_before;
  double cpu = CpuSeconds(pid) - cpu_before;
  double baseline_cpu = CpuSeconds(baseline) - baseline_before;
  kill(baseline, SIGKILL);
  waitpid(baseline, nullptr, 0);
  long switches = VoluntarySwitches(pid) - switches_before;
  double bytes = static_cast<double>(session.BytesRead() - bytes_before);

  std::printf("idle at the desktop for %.2f s (80x25, TERM=xterm-256color COLORTERM=truecolor)\n",
              wall);
  std::printf("  CPU           %.6f s per s   (target < %.3f: %s)\n", cpu / wall, kCpuTarget,
              Verdict(cpu / wall, kCpuTarget));
  std::printf(
      "  baseline      %.6f s per s   (a bare wait in poll on a terminal; the program is %.2f of "
      "it)\n",
      baseline_cpu / wall, cpu / baseline_cpu);
  std::printf("  output        %.1f bytes per s  (target < %.0f: %s)\n", bytes / wall, kBytesTarget,
              Verdict(bytes / wall, kBytesTarget));
  std::printf("  wake-ups      %.1f per s\n", static_cast<double>(switches) / wall);
  std::printf("  first frame   %.1f ms after start (target < %.0f: %s)\n", first_frame_ms,
              kFirstFrameTargetMs, Verdict(first_frame_ms, kFirstFrameTargetMs));

  session.Type("\x1bx");
  session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, 2000);
  session.Type("j");
  std::optional<int> status = session.WaitForExit(5000);
  bool clean = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  std::printf("  quit          %s\n", clean ? "exit code 0" : "did not end cleanly");
  return 0;
}
