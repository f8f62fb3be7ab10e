// Idle cost of the program at its desktop and at the system information screen with its running
// clock: CPU seconds per wall second beside a bare poll loop measured in the same window,
// wake-ups, bytes written, how late the clock changes after the second, the resident memory,
// and the time from start to the first complete frame.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/bench_main.h"
#include "bench/process_stats.h"
#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::bench {
namespace {

using zifra::test::PtySession;

constexpr int kIdleSeconds = 10;

// A process that does nothing but wait as the idle program did before it slept to the second, in
// poll on a terminal and a pipe for at most 50 ms: on a virtual machine the wake-ups alone can
// cost more than the program's own work.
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

struct IdleFigures {
  double wall = 0;
  double cpu = 0;
  double baseline_cpu = 0;
  double wake_ups = 0;
  double bytes = 0;
  // The latest point after a change of the second at which output arrived.
  int latest_output_ms = 0;
};

IdleFigures MeasureIdle(PtySession& session) {
  pid_t pid = session.Pid();
  pid_t baseline = StartWakeUpBaseline();
  IdleFigures f;
  double baseline_before = CpuSeconds(baseline);
  double cpu_before = CpuSeconds(pid);
  long switches_before = VoluntarySwitches(pid);
  std::uint64_t bytes_before = session.BytesRead();
  std::uint64_t bytes_seen = bytes_before;
  double wall_before = MonotonicSeconds();
  session.WaitFor(
      [&] {
        if (session.BytesRead() != bytes_seen) {
          bytes_seen = session.BytesRead();
          f.latest_output_ms = std::max(f.latest_output_ms, MsIntoSecond());
        }
        return false;
      },
      kIdleSeconds * 1000);
  f.wall = MonotonicSeconds() - wall_before;
  f.cpu = (CpuSeconds(pid) - cpu_before) / f.wall;
  f.baseline_cpu = (CpuSeconds(baseline) - baseline_before) / f.wall;
  kill(baseline, SIGKILL);
  waitpid(baseline, nullptr, 0);
  f.wake_ups = static_cast<double>(VoluntarySwitches(pid) - switches_before) / f.wall;
  f.bytes = static_cast<double>(session.BytesRead() - bytes_before) / f.wall;
  return f;
}

// The byte target holds at the desktop; a second clock writes more.
void PrintIdle(const char* where, const IdleFigures& f, double cpu_target,
               std::optional<double> bytes_target) {
  std::printf("idle at %s for %.2f s:\n", where, f.wall);
  PrintFigure("wake-ups", f.wake_ups, "per s", 1.2);
  PrintFigure("CPU", f.cpu, "s per s", cpu_target);
  std::printf("  %-58s %10.4g s per s   (the program is %.2f of it)\n",
              "bare poll loop at 50 ms, same window", f.baseline_cpu, f.cpu / f.baseline_cpu);
  if (bytes_target) {
    PrintFigure("output", f.bytes, "bytes/s", *bytes_target);
  } else {
    std::printf("  %-58s %10.4g bytes/s\n", "output", f.bytes);
  }
  PrintFigure("latest output after the change of the second", f.latest_output_ms, "ms", 20);
}

bool Step(PtySession& session, const char* keys, const std::function<bool()>& shown) {
  session.Type(keys);
  return session.WaitFor(shown, test::kStepMs) && test::WaitUntilSettled(session);
}

bool OpenSystemInformation(PtySession& session) {
  return Step(session, "\x1b[B",
              [&] { return session.ScreenContains("Umfangreiche Systeminfos"); }) &&
         Step(session, "\r", [&] { return session.ScreenContains("CMOS Informationen..."); }) &&
         Step(session, "s", [&] { return session.ScreenContains("[    OK    ]"); });
}

// Start-up and memory with the English catalogue loaded, beside the German figures below.
bool MeasureEnglishStart(const char* binary) {
  PtySession::Options english;
  english.environment.push_back({"LANGUAGE", ""});
  english.environment.push_back({"LC_ALL", ""});
  english.environment.push_back({"LANG", "en_US.UTF-8"});
  double started = MonotonicSeconds();
  PtySession session(binary, english);
  bool drawn = test::WaitForDesktop(session);
  double first_frame_ms = (MonotonicSeconds() - started) * 1000;
  if (!drawn || !test::WaitForKeyInput(session)) return false;
  session.WaitFor([] { return false; }, 1000);
  std::printf("80x25, TERM=xterm-256color COLORTERM=truecolor, LANG=en_US.UTF-8\n");
  PrintFigure("first frame after start, in English", first_frame_ms, "ms", 20);
  PrintFigure("resident memory at the desktop, in English (VmRSS)",
              static_cast<double>(ResidentKb(session.Pid())) / 1024, "MB", 4);
  return true;
}

int Run(const char* binary) {
  if (!MeasureEnglishStart(binary)) {
    std::fprintf(stderr, "the English desktop did not appear\n");
    return 1;
  }
  double started = MonotonicSeconds();
  PtySession session(binary, PtySession::Options{});
  bool drawn = test::WaitForDesktop(session);
  double first_frame_ms = (MonotonicSeconds() - started) * 1000;
  if (!drawn || !test::WaitForKeyInput(session)) {
    std::fprintf(stderr, "the desktop did not appear:\n%s%s\n", session.ScreenDump().c_str(),
                 session.ErrorOutput().c_str());
    return 1;
  }
  // Let the first pass of the main loop finish before the idle period starts.
  session.WaitFor([] { return false; }, 1000);
  std::printf("80x25, TERM=xterm-256color COLORTERM=truecolor\n");
  PrintFigure("first frame after start", first_frame_ms, "ms", 20);
  PrintFigure("resident memory at the desktop (VmRSS)",
              static_cast<double>(ResidentKb(session.Pid())) / 1024, "MB", 4);
  IdleFigures desktop = MeasureIdle(session);
  PrintIdle("the desktop", desktop, 0.0002, 10);

  if (!OpenSystemInformation(session)) {
    std::fprintf(stderr, "the system information did not open:\n%s\n",
                 session.ScreenDump().c_str());
    return 1;
  }
  IdleFigures sysinfo = MeasureIdle(session);
  PrintIdle("the system information with its running clock", sysinfo, 0.0003, std::nullopt);

  Step(session, "x", [&] { return !session.ScreenContains("[    OK    ]"); });
  return QuitProgram(session) ? 0 : 1;
}

}  // namespace
}  // namespace zifra::bench

int main(int argc, char** argv) {
  return zifra::bench::BenchMain(argc, argv, zifra::bench::Run);
}
