// Where the program's own files lie: its executable, and the data beside an installed tree.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zifra::platform::host {

using PathTest = std::function<bool(const std::string& path)>;

// The running program's own file; empty when /proc does not tell.
std::string ExecutablePath();

// share/zifra beside an installed binary (<exe dir>/../share/zifra) when that is a directory,
// else the source tree the program was built from (empty in a packaged build: none).
std::string DataDirectoryFor(std::string_view executable, std::string_view source_dir,
                             const PathTest& is_directory);

// Where the catalogue of the language with the code may lie, the first found wins: share/locale of
// an installed tree, then locale/ beside the program in a build.
std::vector<std::string> CataloguePaths(std::string_view executable, std::string_view code);

// Whether path names a directory.
bool IsDirectory(const std::string& path);

}  // namespace zifra::platform::host
