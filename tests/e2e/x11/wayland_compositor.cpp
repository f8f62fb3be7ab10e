/*
 * Runs sway without a real screen as a child process and drives it through short-lived helper
 * processes. The constructor works through the preconditions in order and stops at the first
 * failure, leaving its reason in why_not_. Once the socket turns up in the runtime folder, wtype
 * and grim are started with that folder and socket name as their environment. A wtype that must
 * keep keys down stays alive as holder_, and both the next Type and the destructor stop it before
 * going on.
 */
#include "e2e/x11/wayland_compositor.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/x11/child_process.h"

namespace zifra::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSway = "/usr/bin/sway";
constexpr const char* kWtype = "/usr/bin/wtype";
constexpr const char* kGrim = "/usr/bin/grim";
// Long enough to outlast any test.
constexpr const char* kHoldMs = "86400000";

// Starts argv with the environment changed as given, its output and errors to the descriptors
// (or /dev/null), as user when one is given; it dies with the test.
pid_t Spawn(std::vector<std::string> argv, const Environment& environment, int output_fd = -1,
            int error_fd = -1, const passwd* user = nullptr) {
  // Read before the fork, so that the child can compare it with its own parent later.
  pid_t parent = getpid();
  pid_t child = fork();
  if (child != 0) return child;
  // Groups and group id go first: after setuid the process no longer has the right to change them.
  if (user != nullptr &&
      (setgroups(0, nullptr) != 0 || setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) {
    _exit(126);
  }
  // After the change of user, which clears it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The test may have ended between fork and prctl, and then no signal would ever come; a
  // different parent id shows it.
  if (getppid() != parent) _exit(1);
  int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  // The copies dup2 makes stay open across exec, even when the descriptor given was opened
  // close-on-exec.
  dup2(output_fd >= 0 ? output_fd : null, STDOUT_FILENO);
  dup2(error_fd >= 0 ? error_fd : null, STDERR_FILENO);
  ExecWith(std::move(argv), environment);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A P6 picture with 8 bits a channel.
Picture ParsePpm(const std::string& data) {
  Picture picture;
  std::istringstream in(data);
  std::string magic;
  int most = 0;
  in >> magic >> picture.width >> picture.height >> most;
  // Exactly one whitespace byte ends the header. Skipping more could swallow pixels, since a
  // colour byte may have the value of a space.
  in.get();
  if (magic != "P6" || most != 255 || picture.width <= 0 || picture.height <= 0) return {};
  auto offset = static_cast<std::size_t>(in.tellg());
  auto count = static_cast<std::size_t>(picture.width * picture.height);
  // Output cut short gives an empty picture. For example, "P6", "2 1" and "255" on a line each
  // take 11 bytes, so this 2x1 picture needs 11 + 2 * 3 = 17.
  if (data.size() < offset + count * 3) return {};
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* rgb = reinterpret_cast<const unsigned char*>(data.data() + offset + i * 3);
    // Read as unsigned bytes, so that values above 127 do not spill into the other channels: 0x12,
    // 0x34, 0x56 become 0x123456.
    picture.pixels[i] = static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
  }
  return picture;
}

}  // namespace

WaylandCompositor::WaylandCompositor(int width, int height) {
  for (const char* tool : {kSway, kWtype, kGrim}) {
    if (access(tool, X_OK) != 0) {
      why_not_ = std::string(tool) + " is not installed (Debian package " +
                 fs::path(tool).filename().string() + ")";
      return;
    }
  }
  if (!keys_.Usable()) {
    why_not_ = "xkbcommon has no German layout (Debian package xkb-data)";
    return;
  }
  char pattern[] = "/tmp/zifra-wayland-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    why_not_ = "no private runtime folder";
    return;
  }
  runtime_ = pattern;
  const passwd* user = getuid() == 0 ? getpwnam("nobody") : nullptr;
  // mkdtemp opens the folder to its owner alone, so it must belong to nobody before sway can read
  // its configuration and make its socket there.
  if (getuid() == 0 && (user == nullptr || chown(runtime_.c_str(), user->pw_uid, user->pw_gid))) {
    why_not_ = "sway does not run as root, and there is no user nobody to run it";
    return;
  }
  // The temporary stream closes at the end of the statement, so the file is complete before sway
  // starts.
  std::ofstream(runtime_ + "/sway.conf")
      << "output HEADLESS-1 mode --custom " << width << "x" << height << " position 0 0\n"
      << "default_border none\nxwayland disable\n";
  // Opened here and inherited, so sway needs no rights of its own to the log file.
  int log = open((runtime_ + "/sway.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  compositor_ = Spawn({kSway, "-c", runtime_ + "/sway.conf"},
                      {{"XDG_RUNTIME_DIR", runtime_},
                       {"HOME", runtime_},
                       {"WLR_BACKENDS", "headless"},
                       {"WLR_LIBINPUT_NO_DEVICES", "1"},
                       {"WLR_RENDERER", "pixman"},
                       {"DISPLAY", ""},
                       {"WAYLAND_DISPLAY", ""},
                       {"WAYLAND_SOCKET", ""}},
                      log, log, user);
  close(log);
  if (!WaitForSocket()) why_not_ = "sway did not start: " + ReadFile(runtime_ + "/sway.log");
}

// Looks every 20 ms for up to 10 seconds. The socket's name is searched for because sway chooses
// it, and the socket check passes over the lock file beside it.
bool WaylandCompositor::WaitForSocket() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(compositor_, nullptr, WNOHANG) == compositor_) {
      // waitpid has already reaped the process; forgetting its id keeps the destructor from
      // signalling a stranger that got the same number.
      compositor_ = -1;
      return false;
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(runtime_, error)) {
      std::string name = entry.path().filename();
      if (name.starts_with("wayland-") && entry.is_socket()) {
        socket_ = name;
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The holder goes while its compositor still runs, and the folder only after sway has ended, since
// its socket and log lie there.
WaylandCompositor::~WaylandCompositor() {
  StopHolder();
  if (compositor_ > 0) {
    kill(compositor_, SIGTERM);
    waitpid(compositor_, nullptr, 0);
  }
  std::error_code error;
  if (!runtime_.empty()) fs::remove_all(runtime_, error);
}

Environment WaylandCompositor::ClientEnvironment() const {
  return {{"XDG_RUNTIME_DIR", runtime_}, {"WAYLAND_DISPLAY", socket_}, {"DISPLAY", ""}};
}

// Its keyboard goes with it, and the compositor releases the keys it held.
void WaylandCompositor::StopHolder() {
  if (holder_ <= 0) return;
  kill(holder_, SIGTERM);
  waitpid(holder_, nullptr, 0);
  holder_ = -1;
}

void WaylandCompositor::Type(const std::vector<Stroke>& strokes) {
  StopHolder();
  // A moment first: a key that comes with the new keyboard's keymap may be lost.
  std::vector<std::string> argv = {kWtype, "-s", "30"};
  for (std::string& argument : keys_.Arguments(strokes)) argv.push_back(std::move(argument));
  // Asked after Arguments, which has just brought the set of held keys up to date with these
  // strokes.
  bool hold = keys_.AnyHeld();
  // The virtual keyboard lasts as long as its process, so a long final sleep keeps the keys down.
  if (hold) argv.insert(argv.end(), {"-s", kHoldMs});
  pid_t wtype = Spawn(argv, ClientEnvironment());
  if (hold) {
    holder_ = wtype;
  } else {
    waitpid(wtype, nullptr, 0);
  }
}

Picture WaylandCompositor::Photograph(unsigned long) const {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  pid_t grim = Spawn({kGrim, "-t", "ppm", "-"}, ClientEnvironment(), pipe_fds[1]);
  // While this process kept a write end open, the read loop would never see the end of the data.
  close(pipe_fds[1]);
  std::string data;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    data.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_fds[0]);
  // Waiting comes after reading: a picture larger than the pipe's buffer would otherwise block
  // grim for good.
  waitpid(grim, nullptr, 0);
  return ParsePpm(data);
}

}  // namespace zifra::test
