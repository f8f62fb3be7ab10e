// How fast a key reaches the screen and in how many writes: the time from a key to the last byte
// of the new screen over keys that open and close the tools and move the menu, the same for a
// click beside the key it stands for, and the write calls that opening a tool costs.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/process_stats.h"
#include "bench/quiet_answer.h"
#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::bench {
namespace {

using test::PtySession;

constexpr int kKeys = 200;

constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kF10 = "\x1b[21~";

struct Key {
  const char* name;
  const char* bytes;
};

// A round from the desktop back to it: each tool opened and closed, then the menu moved.
std::vector<Key> Round(const char* esc) {
  return {{"F3", kF3},        {"Esc", esc},        {"F4", kF4},        {"Esc", esc},
          {"F5", "\x1b[15~"}, {"Esc", esc},        {"F6", "\x1b[17~"}, {"Esc", esc},
          {"F7", "\x1b[18~"}, {"Esc", esc},        {"Esc", esc},       {"F8", "\x1b[19~"},
          {"Esc", esc},       {"F9", "\x1b[20~"},  {"Esc", esc},       {"F10", kF10},
          {"Esc", esc},       {"Right", "\x1b[C"}, {"Down", "\x1b[B"}, {"Up", "\x1b[A"},
          {"Left", "\x1b[D"}};
}

// The desktop as it stands, but for the clock.
std::string DesktopBelowTheMenuBar(const PtySession& session) {
  std::string rows;
  for (int row = 2; row <= 25; ++row) rows += session.TextAt(1, row, 80);
  return rows;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

bool StartAtTheDesktop(PtySession& session) {
  if (!test::WaitForKeyInput(session)) {
    std::fprintf(stderr, "the desktop did not appear:\n%s\n", session.ScreenDump().c_str());
    return false;
  }
  return test::WaitUntilSettled(session);
}

// The latency of kKeys keys; false when a round did not come back to the desktop.
bool MeasureLatency(PtySession& session, const char* esc, const char* terminal) {
  std::string desktop = DesktopBelowTheMenuBar(session);
  std::vector<double> latencies;
  std::vector<double> escapes;
  std::vector<double> others;
  Key slowest{};
  double slowest_ms = 0;
  while (latencies.size() < kKeys) {
    for (const Key& key : Round(esc)) {
      QuietAnswer answer = TypeUntilQuiet(session, key.bytes);
      if (answer.latency_ms < 0) {
        std::fprintf(stderr, "%s: no screen after %s:\n%s\n", terminal, key.name,
                     session.ScreenDump().c_str());
        return false;
      }
      latencies.push_back(answer.latency_ms);
      if (answer.latency_ms > slowest_ms) {
        slowest = key;
        slowest_ms = answer.latency_ms;
      }
      (std::string(key.name) == "Esc" ? escapes : others).push_back(answer.latency_ms);
    }
    if (DesktopBelowTheMenuBar(session) != desktop) {
      std::fprintf(stderr, "%s: a round did not end at the desktop:\n%s\n", terminal,
                   session.ScreenDump().c_str());
      return false;
    }
  }
  std::printf(
      "key to the last byte of the new screen, %zu keys (F3 to F10 open and close, menu "
      "moves), %s:\n",
      latencies.size(), terminal);
  PrintFigure("median", Percentile(latencies, 0.5), "ms", 1);
  PrintFigure("99th percentile", Percentile(latencies, 0.99), "ms", 5);
  std::printf("  %-58s %10.4g ms\n", "median of the Esc keys alone", Percentile(escapes, 0.5));
  // A lone Esc on a terminal without the kitty protocol waits ESCDELAY by design.
  PrintFigure("99th percentile of the other keys", Percentile(others, 0.99), "ms", 5);
  std::printf("  %-58s %10.4g ms (%s)\n", "slowest", slowest_ms, slowest.name);
  return true;
}

// A click costs what the key it stands for costs: the menu moved by Right and Left, then by
// clicks on the titles it moves to (press and release as an SGR report, as xterm sends them).
bool MeasureClicks(PtySession& session) {
  const Key keys[] = {{"Right", "\x1b[C"}, {"Left", "\x1b[D"}};
  const Key clicks[] = {{"click on Dezimal", "\x1b[<0;12;1M\x1b[<0;12;1m"},
                        {"click on ZIFRA", "\x1b[<0;4;1M\x1b[<0;4;1m"}};
  std::vector<double> by_key;
  std::vector<double> by_click;
  for (int i = 0; i < kKeys / 2; ++i) {
    for (const Key& key : keys) by_key.push_back(TypeUntilQuiet(session, key.bytes).latency_ms);
    for (const Key& click : clicks)
      by_click.push_back(TypeUntilQuiet(session, click.bytes).latency_ms);
  }
  for (double ms : by_key) {
    if (ms < 0) return false;
  }
  for (double ms : by_click) {
    if (ms < 0) return false;
  }
  double key_median = Percentile(by_key, 0.5);
  double click_median = Percentile(by_click, 0.5);
  std::printf("key and click to the last byte of the new screen, the menu moved %zu times each:\n",
              by_key.size());
  PrintFigure("median, Right and Left", key_median, "ms", 1);
  PrintFigure("median, clicks on the titles", click_median, "ms", 1);
  PrintFigure("clicks against keys", click_median / key_median, "x", 1.1);
  return true;
}

// Write calls for opening a tool, then its Esc back to the desktop.
bool MeasureWrites(PtySession& session) {
  std::printf("write calls for opening a tool (xterm):\n");
  for (const Key& tool :
       {Key{"the decimal character table (F4)", kF4}, Key{"the colour combinations (F10)", kF10}}) {
    QuietAnswer answer = TypeUntilQuiet(session, tool.bytes);
    PrintFigure(tool.name, static_cast<double>(answer.write_calls), "writes", 1);
    if (TypeUntilQuiet(session, "\x1b").latency_ms < 0) return false;
  }
  return true;
}

int Run(const char* binary) {
  {
    PtySession xterm(binary, PtySession::Options{});
    if (!StartAtTheDesktop(xterm) || !MeasureWrites(xterm) || !MeasureClicks(xterm) ||
        !MeasureLatency(xterm, "\x1b", "xterm, a lone Esc waits ESCDELAY (25 ms)")) {
      return 1;
    }
    QuitProgram(xterm);
  }
  // A terminal that answers the kitty keyboard query: Esc comes as an unambiguous report.
  PtySession kitty(binary, PtySession::Options{});
  bool started = StartAtTheDesktop(kitty);
  kitty.Type("\x1b[?0u");
  if (!started || !kitty.WaitFor([&] { return kitty.KittyFlagsPushed() > 0; }, 2000)) {
    std::fprintf(stderr, "the kitty keyboard protocol was not switched on\n");
    return 1;
  }
  if (!MeasureLatency(kitty, "\x1b[27u", "kitty keyboard protocol")) return 1;
  return QuitProgram(kitty) ? 0 : 1;
}

}  // namespace
}  // namespace zifra::bench

int main(int argc, char** argv) {
  return zifra::bench::BenchMain(argc, argv, zifra::bench::Run);
}
