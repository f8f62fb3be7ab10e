/*
 * Answers the program's questions about its process and the file system, and ends the process.
 * File reads go through ReadRegularFile, which opens without blocking and then judges the open
 * descriptor rather than the name. Exit hands the terminal back before it flushes and leaves.
 */
#include "platform/host/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/host/machine/program_files.h"
#include "platform/host/terminal/exit_screen.h"

namespace zifra::platform::host {
namespace {

// What was checked by name may have been swapped since: the open file itself must be regular.
bool ReadOpenFile(int fd, std::string& contents, std::size_t limit) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string bytes;
  std::array<char, 65536> block{};
  // A longer file is cut at limit and still counts as read. With a limit of 100000 and full
  // blocks, the reads ask for 65536 and then 34464 bytes.
  while (bytes.size() < limit) {
    std::size_t wanted = std::min(block.size(), limit - bytes.size());
    ssize_t count = read(fd, block.data(), wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(count));
  }
  // The caller's string is replaced only here, so a read that fails half-way leaves it as it was.
  contents = std::move(bytes);
  return true;
}

}  // namespace

std::string HostSystem::Environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

EntryKind HostSystem::Entry(std::string_view path) {
  struct stat info {};
  // stat follows symbolic links: a link counts as its target, and a dangling one as missing.
  if (stat(std::string(path).c_str(), &info) != 0) return EntryKind::kMissing;
  if (S_ISDIR(info.st_mode)) return EntryKind::kDirectory;
  return S_ISREG(info.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

bool ReadRegularFile(std::string_view path, std::string& contents, std::size_t limit) {
  // Non-blocking, so that a FIFO put in the file's place cannot hold the program in open.
  int fd = open(std::string(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool read_all = ReadOpenFile(fd, contents, limit);
  close(fd);
  return read_all;
}

bool HostSystem::ReadFile(std::string_view path, std::string& contents, std::size_t limit) {
  return ReadRegularFile(path, contents, limit);
}

std::string HostSystem::DataDirectory() {
  return DataDirectoryFor(ExecutablePath(), ZIFRA_DATA_FALLBACK, IsDirectory);
}

void HostSystem::Exit(int code, const ScreenBuffer& screen, const HardwareCursor& cursor) {
  // std::exit does not unwind the stack, so the terminal object living in Run is not destroyed; it
  // has to be left explicitly first.
  terminal_.Leave(ExitScreenText(screen, cursor, display_.Depth()));
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace zifra::platform::host
