/*
 * Reads another process's counters from /proc and its CPU clock, and prints figures against
 * targets. CPU time, switches and write calls are running totals, so a caller reads them before
 * and after its window and subtracts. Nothing is kept between calls.
 */
#include "bench/process_stats.h"

#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace zifra::bench {
namespace {

// The number after "name" in a /proc file of name-value lines; -1 when it is not there.
long ProcField(pid_t pid, const char* file, std::string_view name) {
  std::ifstream lines("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(lines, line)) {
    // The name carries its colon and must start the line, so "voluntary_ctxt_switches:" passes
    // over "nonvoluntary_ctxt_switches:"; stol skips the blanks and stops before a unit.
    if (line.starts_with(name)) return std::stol(line.substr(name.size()));
  }
  return -1;
}

}  // namespace

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int MsIntoSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Rounded down: 999,999,999 ns gives 999, so the range is 0 to 999.
  return static_cast<int>(now.tv_nsec / 1'000'000);
}

double CpuSeconds(pid_t pid) {
  clockid_t clock{};
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

long VoluntarySwitches(pid_t pid) {
  return ProcField(pid, "status", "voluntary_ctxt_switches:");
}

long WriteCalls(pid_t pid) {
  return ProcField(pid, "io", "syscw:");
}

long ResidentKb(pid_t pid) {
  return ProcField(pid, "status", "VmRSS:");
}

void PrintFigure(std::string_view what, double value, std::string_view unit, double target) {
  std::printf("  %-58.*s %10.4g %-9.*s (target %g or less: %s)\n", static_cast<int>(what.size()),
              what.data(), value, static_cast<int>(unit.size()), unit.data(), target,
              value <= target ? "meets" : "MISSES");
}

}  // namespace zifra::bench
