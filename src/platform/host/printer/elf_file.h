// Whether a shared library file holds all that its own ELF headers promise. A copy cut short (an
// interrupted install, a full disk) would make the dynamic loader map parts beyond the end of
// the file, and touching them ends the program with SIGBUS.
#pragma once

#include <string>

namespace zifra::platform::host {

// True when path is an ELF file of this machine's class and byte order, and its program header
// table, its section header table and the file range of every segment lie inside the file.
bool WholeElfFile(const std::string& path);

}  // namespace zifra::platform::host
