// The private X server's own behaviour, which every terminal's walk stands on.
#include "e2e/x11/x_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Last: Xlib's macros (None, Bool) break GoogleTest's headers.
#include <X11/Xlib.h>

namespace zifra::test {
namespace {

// Another client makes and throws away windows as fast as it can, as a terminal does at start:
// looking for the terminal's window while they vanish must neither end the test nor find one
// that was never shown.
TEST(XServerWindows, LookingForTheWindowSurvivesWindowsThatVanish) {
  XServer server;
  if (!server.Usable()) GTEST_SKIP() << "skipped: " << server.WhyNot();
  Display* other = XOpenDisplay(server.ClientEnvironment().front().second.c_str());
  ASSERT_NE(other, nullptr);
  std::atomic<bool> done = false;
  std::thread churn([&] {
    while (!done) {
      Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 800, 600, 0, 0, 0);
      XSync(other, False);
      XDestroyWindow(other, window);
      XSync(other, False);
    }
  });
  bool found = false;
  for (int look = 0; look < 3000; ++look) found = found || server.TerminalWindow() != 0;
  done = true;
  churn.join();
  XCloseDisplay(other);
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace zifra::test
