/*
 * Runs a program on a free Linux virtual console and reads back the cells that console holds. The
 * constructor claims a console under a file lock, reads its font map and resets it; a step that
 * fails leaves its reason in why_not_. Start then puts the child on the console, Type pushes bytes
 * into its input and Read copies the cells from the vcsa device. The destructor ends the child
 * before it resets and frees the console, so nothing draws on it afterwards.
 */
#include "e2e/console/vt_session.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <linux/vt.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zifra::test {
namespace {

// Linux numbers its virtual consoles from 1 to 63.
constexpr int kLastConsole = 63;
// Resets the console to its defaults and clears it.
constexpr std::string_view kReset =
    "\x1b"
    "c";

// Carries on after short writes but gives up silently on an error.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

VtSession::VtSession() {
  // O_NOCTTY keeps the console from becoming the test's own controlling terminal; O_CLOEXEC keeps
  // the descriptor from the started program.
  int control = open("/dev/tty0", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (control < 0) {
    why_not_ = "no Linux virtual console here (/dev/tty0 cannot be opened)";
    return;
  }
  int first = -1;
  bool asked = ioctl(control, VT_OPENQRY, &first) == 0 && first > 0;
  close(control);
  if (!asked) {
    why_not_ = "no free virtual console (VT_OPENQRY)";
    return;
  }
  for (int number = first; number <= kLastConsole; ++number) {
    if (Claim(number)) break;
  }
  if (number_ < 0 && why_not_.empty()) why_not_ = "no free virtual console with its vcsa device";
  if (!Usable()) return;
  unsigned short high_font = 0;
  if (ioctl(tty_, VT_GETHIFONTMASK, &high_font) != 0 || high_font != 0) {
    why_not_ = "the console has a 512-glyph font: vcsa's attribute bytes carry a font bit";
    return;
  }
  ReadFontMap();
  // No lock keys on, as on the virtual keyboard; the console's reset clears the rest.
  ioctl(tty_, KDSKBLED, 0);
  WriteAll(tty_, kReset);
}

// True ends the search, which is not the same as success: if vcsa cannot be opened, why_not_ is
// set and number_ stays as it was.
bool VtSession::Claim(int number) {
  std::string tty_path = "/dev/tty" + std::to_string(number);
  int tty = open(tty_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return false;
  // Another test run may have taken the same console a moment ago.
  vt_stat state{};
  bool active = ioctl(tty, VT_GETSTATE, &state) == 0 && state.v_active == number;
  // The console in view is left alone, since the reset would clear it. The lock lasts as long as
  // the descriptor is open.
  if (active || flock(tty, LOCK_EX | LOCK_NB) != 0) {
    close(tty);
    return false;
  }
  // Opening the console allocates it, and with it its vcsa device.
  std::string vcsa_path = "/dev/vcsa" + std::to_string(number);
  int vcsa = -1;
  // Allows about half a second for the device node to appear.
  for (int attempt = 0; attempt < 50 && vcsa < 0; ++attempt) {
    vcsa = open(vcsa_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (vcsa < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (vcsa < 0) {
    close(tty);
    why_not_ = vcsa_path + " cannot be opened";
    return true;
  }
  tty_ = tty;
  vcsa_ = vcsa;
  number_ = number;
  return true;
}

void VtSession::ReadFontMap() {
  unimapdesc query{0, nullptr};
  // With room for no entries this call only reports how many there are, so its result is not
  // checked.
  ioctl(tty_, GIO_UNIMAP, &query);
  std::vector<unipair> pairs(query.entry_ct);
  unimapdesc full{query.entry_ct, pairs.data()};
  if (query.entry_ct == 0 || ioctl(tty_, GIO_UNIMAP, &full) != 0) {
    why_not_ = "the console's Unicode map cannot be read";
    return;
  }
  for (std::size_t i = 0; i < full.entry_ct && i < pairs.size(); ++i) {
    // A vcsa character byte cannot name a position above 255.
    if (pairs[i].fontpos < 256) font_glyphs_[pairs[i].fontpos].insert(pairs[i].unicode);
  }
}

VtSession::~VtSession() {
  if (child_ > 0) {
    kill(child_, SIGTERM);
    int status = 0;
    // Grants 200 waits of 10 ms, two seconds, before SIGKILL; waitpid also reaps the child.
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (waitpid(child_, &status, WNOHANG) == child_) {
        child_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, &status, 0);
    }
  }
  if (tty_ >= 0) {
    WriteAll(tty_, kReset);
    close(tty_);
  }
  if (vcsa_ >= 0) close(vcsa_);
  // Gives the console back as it was: not allocated. The kernel refuses while anyone holds it,
  // and lets go of a closed console a moment later.
  int control = number_ > 0 ? open("/dev/tty0", O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  for (int attempt = 0; control >= 0 && attempt < 50; ++attempt) {
    if (ioctl(control, VT_DISALLOCATE, number_) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (control >= 0) close(control);
}

// True means only that the fork worked; a failed exec shows as a screen that never appears.
bool VtSession::Start(const std::string& binary) {
  std::string tty_path = "/dev/tty" + std::to_string(number_);
  child_ = fork();
  if (child_ < 0) return false;
  if (child_ == 0) {
    // Only a session leader without a terminal can take one with TIOCSCTTY, so this comes first.
    setsid();
    int tty = open(tty_path.c_str(), O_RDWR);
    if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) _exit(126);
    int null = open("/dev/null", O_WRONLY);
    dup2(tty, STDIN_FILENO);
    dup2(tty, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("TERM", "linux", 1);
    setenv("ZIFRA_KEYB", "de", 1);
    unsetenv("COLORTERM");
    unsetenv("NO_COLOR");
    unsetenv("ESCDELAY");
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    // Unlike exit, skips the exit handlers and stdio buffers copied from the test process.
    _exit(127);
  }
  return true;
}

bool VtSession::Type(std::string_view bytes) {
  // TIOCSTI takes one byte per call, so a refusal midway leaves the earlier bytes queued.
  for (char byte : bytes) {
    if (ioctl(tty_, TIOCSTI, &byte) != 0) return false;
  }
  return true;
}

bool VtSession::SetLockFlags(std::uint8_t flags) {
  return ioctl(tty_, KDSKBLED, static_cast<unsigned long>(flags)) == 0;
}

VtSession::Cells VtSession::Read() const {
  // The header holds rows, columns and the cursor position; cells follow from offset 4, 4000 bytes
  // for 80x25.
  std::array<std::uint8_t, 4> header{};
  Cells cells;
  if (pread(vcsa_, header.data(), header.size(), 0) != 4) return cells;
  cells.rows = header[0];
  cells.columns = header[1];
  cells.bytes.resize(static_cast<std::size_t>(cells.rows * cells.columns * 2));
  ssize_t got = pread(vcsa_, cells.bytes.data(), cells.bytes.size(), 4);
  if (got != static_cast<ssize_t>(cells.bytes.size())) cells.bytes.clear();
  return cells;
}

}  // namespace zifra::test
