/*
 * Answers questions about the environment, files and the data directory, and ends the program.
 * File access goes through stat first, so that ReadFile accepts no directory. The data directory
 * is derived from the running executable's path, with the source tree as the fallback. Exit gives
 * the terminal back before the process ends.
 */
#include "platform/host/host_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/exit_screen.h"

namespace zifra::platform::host {
namespace {

std::string ExecutablePath() {
  std::array<char, 4096> path{};
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string DataDirectoryFor(std::string_view executable, std::string_view source_dir,
                             const PathTest& is_directory) {
  if (!executable.empty()) {
    // For /usr/bin/zifra this gives /usr/share/zifra.
    std::filesystem::path installed =
        (std::filesystem::path(executable).parent_path() / ".." / "share" / "zifra")
            .lexically_normal();
    if (is_directory(installed.string())) return installed.string();
  }
  return std::string(source_dir);
}

std::string HostSystem::Environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

EntryKind HostSystem::Entry(std::string_view path) {
  struct stat info {};
  // Every stat failure counts as missing, a denied permission included.
  if (stat(std::string(path).c_str(), &info) != 0) return EntryKind::kMissing;
  return S_ISDIR(info.st_mode) ? EntryKind::kDirectory : EntryKind::kFile;
}

bool HostSystem::ReadFile(std::string_view path, std::string& contents) {
  if (Entry(path) != EntryKind::kFile) return false;
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) return false;
  std::ostringstream read;
  read << file.rdbuf();
  // An empty file sets no badbit here and succeeds with empty contents. On failure the caller's
  // string is left untouched.
  if (file.bad()) return false;
  contents = std::move(read).str();
  return true;
}

std::string HostSystem::DataDirectory() {
  return DataDirectoryFor(ExecutablePath(), ZIFRA_SOURCE_DIR, IsDirectory);
}

void HostSystem::Exit(int code, const ScreenBuffer& screen, const HardwareCursor& cursor) {
  // std::exit runs no destructors of local objects, so the terminal is left explicitly beforehand.
  terminal_.Leave(ExitScreenText(screen, cursor, display_.Depth()));
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace zifra::platform::host
