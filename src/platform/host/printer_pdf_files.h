// The files behind PDF printouts: a list's own file that never overwrites another, and a
// temporary one for a job.
#pragma once

#include <string>

namespace zifra::platform::host {

// Creates the first free name of path, path-2, path-3, ... (the number before the ending) as an
// empty file and gives it; empty when none can be created.
std::string ReservePdfName(const std::string& path);

// A new empty file for a PDF in the temporary directory; empty when none can be made.
std::string TemporaryPdf();

// Whether a new file can be created where path lies.
bool CanCreateBeside(const std::string& path);

}  // namespace zifra::platform::host
