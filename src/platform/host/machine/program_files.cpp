#include "platform/host/machine/program_files.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// A user private group: the user's own group, named as the user is.
bool UsersOwnGroup(gid_t gid) {
  if (gid != getegid()) return false;
  const passwd* user = getpwuid(geteuid());
  const group* own = getgrgid(gid);
  return user != nullptr && own != nullptr && std::strcmp(user->pw_name, own->gr_name) == 0;
}

}  // namespace

std::string ExecutablePath() {
  std::array<char, 4096> path{};
  // readlink adds no terminating NUL, so the string is built from the returned length; a target
  // longer than 4095 bytes comes back cut.
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

std::string InstalledPrefix(std::string_view executable) {
  if (executable.empty()) return {};
  fs::path folder = fs::path(executable).lexically_normal().parent_path();
  if (folder.filename() != "bin" || folder.parent_path() == folder) return {};
  return folder.parent_path().string();
}

bool OwnedSafely(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  if (info.st_uid != geteuid() && info.st_uid != 0) return false;
  if ((info.st_mode & S_IWOTH) != 0) return false;
  return (info.st_mode & S_IWGRP) == 0 || info.st_gid == 0 || UsersOwnGroup(info.st_gid);
}

bool Trusted(const std::string& path, const std::string& top, const PathTest& safe) {
  fs::path last = fs::path(top).lexically_normal();
  for (fs::path at = fs::path(path).lexically_normal();; at = at.parent_path()) {
    if (!safe(at.string())) return false;
    if (at == last || at == at.parent_path()) return at == last;
  }
}

std::vector<std::string> ProgramFilePaths(std::string_view executable, std::string_view beside,
                                          std::string_view installed, const PathTest& safe) {
  if (executable.empty()) return {};
  std::vector<std::string> paths;
  fs::path folder = fs::path(executable).lexically_normal().parent_path();
  std::string own = (folder / beside).string();
  if (Trusted(own, folder.string(), safe)) paths.push_back(own);
  std::string prefix = InstalledPrefix(executable);
  std::string tree = prefix.empty() ? std::string() : (fs::path(prefix) / installed).string();
  if (!tree.empty() && Trusted(tree, prefix, safe)) paths.push_back(tree);
  return paths;
}

std::string DataDirectoryFor(std::string_view executable, std::string_view source_dir,
                             const PathTest& is_directory, const PathTest& safe) {
  std::string prefix = InstalledPrefix(executable);
  if (!prefix.empty()) {
    std::string installed = (fs::path(prefix) / "share" / "zifra").string();
    if (is_directory(installed) && Trusted(installed, prefix, safe)) return installed;
  }
  std::string source(source_dir);
  return source.empty() || safe(source) ? source : std::string();
}

std::vector<std::string> CataloguePaths(std::string_view executable, std::string_view code,
                                        const PathTest& safe) {
  fs::path catalogue = fs::path(code) / "LC_MESSAGES" / "zifra.mo";
  return ProgramFilePaths(executable, (fs::path("locale") / catalogue).string(),
                          (fs::path("share") / "locale" / catalogue).string(), safe);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace zifra::platform::host
