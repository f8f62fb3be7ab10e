#include "e2e/x11/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/x11/child_process.h"

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shell in the terminal: it tells the program's terminal device, runs the program and,
// once it has ended, its exit status and what input it left for the shell (read for half a
// second, without echo), and then keeps the terminal open with the farewell on it.
std::string Wrapper(const std::string& folder) {
  return "tty > " + folder + "/tty.new && mv " + folder + "/tty.new " + folder + "/tty; \"$0\"; " +
         "echo $? > " + folder + "/exit; stty -icanon -echo min 0 time 5; cat > " + folder +
         "/left.new; mv " + folder + "/left.new " + folder + "/left; exec sleep 100000";
}

}  // namespace

TerminalSession::TerminalSession(DisplayServer& server, const std::string& folder,
                                 std::vector<std::string> command, const Environment& environment)
    : server_(server), folder_(folder) {
  if (access(command[0].c_str(), X_OK) != 0) {
    why_not_ = command[0] + " is not installed";
    return;
  }
  command.insert(command.end(), {"/bin/sh", "-c", Wrapper(folder), ZIFRA_BINARY});
  terminal_ = fork();
  if (terminal_ == 0) {
    // Gone with the test, even when it is killed; the program goes with the terminal's hang-up.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setsid();
    int errors = open((folder + "/terminal.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(errors, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    Environment all = server.ClientEnvironment();
    all.insert(all.end(), environment.begin(), environment.end());
    ExecWith(command, all);
  }
  auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline && (tty_.empty() || window_ == 0)) {
    if (waitpid(terminal_, nullptr, WNOHANG) == terminal_) {
      terminal_ = -1;
      why_not_ = command[0] + " ended at start: " + ErrorOutput();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (tty_.empty()) {
      tty_ = ReadFile(folder + "/tty");
      if (!tty_.empty() && tty_.back() == '\n') tty_.pop_back();
    }
    if (window_ == 0) window_ = server.TerminalWindow();
  }
  if (tty_.empty() || window_ == 0) {
    why_not_ = command[0] + " showed no window with the program within 30 s: " + ErrorOutput();
    return;
  }
  server_.Focus(window_);
}

TerminalSession::~TerminalSession() {
  if (terminal_ <= 0) return;
  // The whole session: the terminal, the shell in it and the program.
  kill(-terminal_, SIGTERM);
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (waitpid(terminal_, nullptr, WNOHANG) == terminal_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-terminal_, SIGKILL);
  waitpid(terminal_, nullptr, 0);
}

bool TerminalSession::WriteToTerminal(const std::string& bytes) const {
  int fd = open(tty_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  return written;
}

std::optional<int> TerminalSession::ExitStatus() const {
  std::string text = ReadFile(folder_ + "/exit");
  if (text.empty()) return std::nullopt;
  return std::atoi(text.c_str());
}

std::optional<std::string> TerminalSession::LeftForTheShell() const {
  auto deadline = Clock::now() + std::chrono::seconds(5);
  while (access((folder_ + "/left").c_str(), F_OK) != 0) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ReadFile(folder_ + "/left");
}

std::string TerminalSession::ErrorOutput() const {
  return ReadFile(folder_ + "/terminal.err");
}

}  // namespace zifra::test
