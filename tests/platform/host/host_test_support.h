// Helpers for the host device tests: a temporary directory and a pseudo-terminal pair.
#pragma once

#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace zifra::test {

// A fresh directory that is removed with everything in it at the end.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zifra-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDirectory() { std::filesystem::remove_all(path_); }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A pseudo-terminal of 80x25: the program side is the slave, the test side the master.
class PtyPair {
 public:
  PtyPair() {
    winsize size{25, 80, 0, 0};
    openpty(&master_, &slave_, nullptr, nullptr, &size);
  }
  ~PtyPair() {
    close(master_);
    close(slave_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  int Master() const { return master_; }
  int Slave() const { return slave_; }

  // What the program side wrote, as far as it arrives within a short while.
  std::string Drain() const {
    std::string out;
    pollfd ready{master_, POLLIN, 0};
    while (poll(&ready, 1, 100) > 0) {
      char bytes[4096];
      ssize_t count = read(master_, bytes, sizeof bytes);
      if (count <= 0) break;
      out.append(bytes, static_cast<std::size_t>(count));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// A clock whose time moves only when a wait runs out: a descriptor that is ready answers at once,
// one that is not lets the whole time-out pass on this clock, and none of it in real time.
struct VirtualTime {
  static inline std::int64_t now_ms = 0;
  static std::int64_t Now() { return now_ms; }
  static int Poll(int fd, short events, int timeout_ms) {
    pollfd wanted{fd, events, 0};
    int ready = poll(&wanted, 1, 0);
    if (ready == 0) now_ms += timeout_ms;
    return ready;
  }
};

// Fills a non-blocking pipe until it takes nothing more.
inline void FillPipe(int fd) {
  char page[4096] = {};
  while (write(fd, page, sizeof page) > 0) {
  }
}

}  // namespace zifra::test
