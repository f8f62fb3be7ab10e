#include "platform/host/machine/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

namespace zifra::platform::host {

std::string ExecutablePath() {
  std::array<char, 4096> path{};
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

std::string DataDirectoryFor(std::string_view executable, std::string_view source_dir,
                             const PathTest& is_directory) {
  if (!executable.empty()) {
    std::filesystem::path installed =
        (std::filesystem::path(executable).parent_path() / ".." / "share" / "zifra")
            .lexically_normal();
    if (is_directory(installed.string())) return installed.string();
  }
  return std::string(source_dir);
}

std::vector<std::string> CataloguePaths(std::string_view executable, std::string_view code) {
  if (executable.empty()) return {};
  std::filesystem::path folder = std::filesystem::path(executable).parent_path();
  std::filesystem::path catalogue = std::filesystem::path(code) / "LC_MESSAGES" / "zifra.mo";
  return {(folder / ".." / "share" / "locale" / catalogue).lexically_normal().string(),
          (folder / "locale" / catalogue).string()};
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace zifra::platform::host
