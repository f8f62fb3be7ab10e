/*
 * Runs Xvfb as a child process and drives it over one Xlib connection. Construction goes in a
 * fixed order: build the XKB folder, fork the server, read its display number from a pipe, then
 * connect and look for XTEST. Input goes out as XTEST events, each followed by XSync so that the
 * server has taken it before the call returns. Stop undoes the construction in reverse:
 * connection, process, folder.
 */
#include "e2e/x11/x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zifra::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kXkbData = "/usr/share/X11/xkb";

// The display number Xvfb writes to its -displayfd once it listens; empty when it does not.
std::string ReadDisplayNumber(int fd) {
  // Reads byte by byte up to the newline: "99\n" gives "99". A closed pipe ends the loop at once,
  // silence ends it after ten seconds, and the 100 ms poll lets the deadline be checked in
  // between.
  std::string number;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 100) <= 0) continue;
    char ch = 0;
    if (read(fd, &ch, 1) != 1 || ch == '\n') break;
    number += ch;
  }
  return number;
}

// A terminal may destroy a window of its own between our listing of the windows and the query of
// one (Alacritty makes one and throws it away at start): Xlib's default handler would end the
// whole test there, while the query's failure alone says enough.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

XServer::XServer() {
  if (access("/usr/bin/Xvfb", X_OK) != 0) {
    why_not_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  if (!MakeGermanKeymap()) return;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    why_not_ = "no pipe for Xvfb";
    return;
  }
  server_ = fork();
  if (server_ == 0) {
    // Gone with the test, even when it is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(pipe_fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // The pipe's writing end stays open across execl, and Xvfb is told its descriptor number as
    // text.
    std::string fd = std::to_string(pipe_fds[1]);
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
          "-nolisten", "tcp", "-noreset", "-xkbdir", xkb_directory_.c_str(),
          static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit ends the child without running the exit handlers and
    // flushing the buffers it copied from the test.
    _exit(127);
  }
  // The parent must give up its writing end, or the pipe would never report its end and an Xvfb
  // that died early would be noticed only at the deadline. A failed fork shows up the same way, as
  // an empty number.
  close(pipe_fds[1]);
  std::string number = ReadDisplayNumber(pipe_fds[0]);
  close(pipe_fds[0]);
  if (number.empty()) {
    why_not_ = "Xvfb did not start";
    return;
  }
  name_ = ":" + number;
  // The handler holds for the whole process, so errors on other Xlib connections of the test are
  // ignored too; callers have to go by return values.
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(name_.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ == nullptr || !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    why_not_ = "the X server has no XTEST extension";
  }
}

// Xvfb takes no keymap change once it runs (setxkbmap and xmodmap are accepted and change
// nothing), so the German layout must be its keymap from the start: the XKB data with the German
// layout in place of the default US one.
bool XServer::MakeGermanKeymap() {
  char pattern[] = "/tmp/zifra-xkb-XXXXXX";
  if (mkdtemp(pattern) == nullptr || !fs::exists(fs::path(kXkbData) / "symbols" / "de")) {
    why_not_ = "no XKB data with the German layout (Debian package xkb-data)";
    return false;
  }
  xkb_directory_ = pattern;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(kXkbData)) {
    // Linking symbols as a whole would lead the writing of "us" below into the system's own data,
    // so it becomes a real folder whose entries are linked one by one.
    if (entry.path().filename() == "symbols") continue;
    fs::create_directory_symlink(entry.path(), fs::path(xkb_directory_) / entry.path().filename(),
                                 error);
  }
  fs::path symbols = fs::path(xkb_directory_) / "symbols";
  fs::create_directory(symbols, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(kXkbData) / "symbols")) {
    if (entry.path().filename() == "us") continue;
    fs::create_symlink(entry.path(), symbols / entry.path().filename(), error);
  }
  // The server asks for "us" by default and gets the German layout through this include. The
  // temporary stream closes at the end of the statement, so the file is complete before Xvfb
  // starts.
  std::ofstream(symbols / "us") << "default partial alphanumeric_keys modifier_keys\n"
                                   "xkb_symbols \"basic\" {\n  include \"de(basic)\"\n};\n";
  return !error;
}

XServer::~XServer() {
  Stop();
}

void XServer::Stop() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  // The check also guards kill, for which -1 would mean every process the user may signal. Waiting
  // reaps the child and makes sure it no longer uses the XKB folder when that is removed.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }
  std::error_code error;
  if (!xkb_directory_.empty()) fs::remove_all(xkb_directory_, error);
}

// Compares the root's direct children by area and gives 0 when none qualifies: a visible 1x1
// helper counts 1, an 800x600 terminal 480000, so the terminal wins.
unsigned long XServer::TerminalWindow() const {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return 0;
  }
  Window best = 0;
  long best_area = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    // A window that vanished since the listing fails here and is passed over.
    if (!XGetWindowAttributes(display_, children[i], &attributes)) continue;
    long area = static_cast<long>(attributes.width) * attributes.height;
    if (attributes.map_state == IsViewable && attributes.c_class == InputOutput &&
        area > best_area) {
      best = children[i];
      best_area = area;
    }
  }
  if (children != nullptr) XFree(children);
  return best;
}

// XTEST keys go to the window with the focus, so this has to come before Type; XSync waits until
// the server has handled the change.
void XServer::Focus(unsigned long window) {
  XRaiseWindow(display_, window);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

Environment XServer::ClientEnvironment() const {
  // DISPLAY stays first: the server's own test takes the display name from the front entry.
  return {{"DISPLAY", name_}, {"WAYLAND_DISPLAY", ""}};
}

void XServer::Type(const std::vector<Stroke>& strokes) {
  for (const Stroke& stroke : strokes) {
    // kPause is a wait among the strokes and is not sent as a key. Keys without a release stay
    // down into the next call.
    if (stroke.keycode == kPause.keycode) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
      continue;
    }
    XTestFakeKeyEvent(display_, static_cast<unsigned>(stroke.keycode), stroke.down ? True : False,
                      CurrentTime);
    XSync(display_, False);
  }
}

void XServer::MovePointer(unsigned long window, int x, int y) {
  int root_x = 0, root_y = 0;
  Window child = 0;
  // XTEST moves the pointer in root coordinates: for a window at 100,50 the point 10,20 becomes
  // 110,70.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y,
                        &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
  XSync(display_, False);
}

void XServer::PressButton(int button, bool down) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(display_, False);
}

Picture XServer::Photograph(unsigned long window) const {
  Picture picture;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window, &attributes)) return picture;
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  // The size is set only once the image is there, so a failed shot returns the picture as it was
  // constructed.
  if (image == nullptr) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Rows follow one another from the top: at width 800, x 5 and y 2 land at index 1605. The
      // mask keeps the low 24 bits, the screen's colour depth.
      picture.pixels[static_cast<std::size_t>(y * picture.width + x)] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace zifra::test
