#include "platform/host/machine/process_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace zifra::platform::host {
namespace {

// A number from text, or -1 when the text is not one.
long Number(const char*& text) {
  while (*text == ' ') ++text;
  bool negative = *text == '-';
  if (negative) ++text;
  if (*text < '0' || *text > '9') return -1;
  long value = 0;
  while (*text >= '0' && *text <= '9') value = value * 10 + (*text++ - '0');
  return negative ? -value : value;
}

// The fields after the name of /proc/N/stat: state, parent, group. The name may hold blanks
// and parentheses, so the last ')' ends it. Pre: pid_name is a process's number in proc.
bool ReadStat(int proc, const char* pid_name, ProcessEntry& entry) {
  constexpr std::string_view kStat = "/stat";
  std::array<char, 32> path{};
  std::size_t at = 0;
  for (const char* digit = pid_name; *digit != '\0' && at + kStat.size() < path.size() - 1;) {
    path[at++] = *digit++;
  }
  for (char ch : kStat) path[at++] = ch;
  int fd = openat(proc, path.data(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::array<char, 1024> stat{};
  ssize_t length = read(fd, stat.data(), stat.size() - 1);
  close(fd);
  if (length <= 0) return false;
  const char* name_end = std::strrchr(stat.data(), ')');
  if (name_end == nullptr || name_end[1] != ' ' || name_end[2] == '\0') return false;
  const char* fields = name_end + 2;
  entry.zombie = *fields == 'Z';
  ++fields;
  entry.parent = static_cast<pid_t>(Number(fields));
  entry.group = static_cast<pid_t>(Number(fields));
  return entry.parent >= 0 && entry.group >= 0;
}

void VisitEntries(int proc, const char* entries, long length, ProcessVisit visit, void* context) {
  for (long at = 0; at < length;) {
    const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
    at += entry->d_reclen;
    const char* name = entry->d_name;
    ProcessEntry process;
    process.pid = static_cast<pid_t>(Number(name));
    if (process.pid > 0 && *name == '\0' && ReadStat(proc, entry->d_name, process))
      visit(process, context);
  }
}

}  // namespace

bool VisitProcesses(ProcessVisit visit, void* context) {
  int directory = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  alignas(dirent64) std::array<char, 8192> entries{};
  long length = 0;
  while ((length = syscall(SYS_getdents64, directory, entries.data(), entries.size())) > 0) {
    VisitEntries(directory, entries.data(), length, visit, context);
  }
  close(directory);
  return length == 0;
}

}  // namespace zifra::platform::host
