// The printout module: cairo, fontconfig and libcups are loaded with it the first time a list
// goes to a PDF file or to CUPS, not at every start. It lies beside the program in a build, or
// in lib/zifra of an installed tree (beside bin, like share/zifra, so the tree may be moved).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/machine/program_files.h"
#include "platform/host/printer/printout_entries.h"
#include "platform/host/printer/printout_services.h"

namespace zifra::platform::host {

// Where the module of the program at executable may lie and may be trusted, beside the program
// first; a module planted where others could put it is not among them.
std::vector<std::string> PrintoutModulePaths(std::string_view executable,
                                             const PathTest& safe = OwnedSafely);

// The table of the first of paths that loads and has this program's version; null when none
// does. A file cut short is passed over before it is loaded. A module once loaded stays loaded.
const PrintoutEntries* LoadPrintoutModule(const std::vector<std::string>& paths);

// The services of this program's module, which is loaded when first needed; where it cannot be
// loaded, PDF and CUPS printing are not available.
PrintoutServices ModulePrintoutServices();

}  // namespace zifra::platform::host
