// Where the program's own files lie: its executable, and the data beside an installed tree.
// A file of the program's own is taken only from folders that nobody but the user and root can
// change: a module, catalogue or manual planted in a shared folder is passed over as a missing
// one is.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zifra::platform::host {

using PathTest = std::function<bool(const std::string& path)>;

// The running program's own file; empty when /proc does not tell.
std::string ExecutablePath();

// The prefix of the installed tree that the program at executable lies in (<prefix>/bin/zifra);
// empty for a program elsewhere, as a build is.
std::string InstalledPrefix(std::string_view executable);

// Whether path is owned by the user or root and writable by nobody else (its group's write
// counts only where the group is the user's own, of the user's name).
bool OwnedSafely(const std::string& path);

// Whether path and every folder above it, up to top, pass safe.
bool Trusted(const std::string& path, const std::string& top, const PathTest& safe);

// Where a file of the program's own may lie, in the order to look, the trusted ones only: beside
// the program (beside, relative to its folder), then in its installed tree (installed, relative
// to the prefix).
std::vector<std::string> ProgramFilePaths(std::string_view executable, std::string_view beside,
                                          std::string_view installed,
                                          const PathTest& safe = OwnedSafely);

// share/zifra of the installed tree when that is a trusted directory, else the source tree the
// program was built from when that is trusted (empty in a packaged build: none).
std::string DataDirectoryFor(std::string_view executable, std::string_view source_dir,
                             const PathTest& is_directory, const PathTest& safe = OwnedSafely);

// Where the catalogue of the language with the code may lie, the first found wins: locale/ beside
// the program in a build, then share/locale of an installed tree.
std::vector<std::string> CataloguePaths(std::string_view executable, std::string_view code,
                                        const PathTest& safe = OwnedSafely);

// Whether path names a directory.
bool IsDirectory(const std::string& path);

}  // namespace zifra::platform::host
