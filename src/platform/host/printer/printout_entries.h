// The printout module's table of entry points. PDF and CUPS printing need cairo, fontconfig and
// libcups; they live in a module of their own that is loaded only when a list is printed that
// way, so that the program does not load them at every start. Plain C types only: the module and
// the program each carry their own C++ run-time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zifra::platform::host {

// Raised whenever the table changes, so that a stale module is refused instead of misused.
inline constexpr std::uint32_t kPrintoutEntriesVersion = 1;

struct PrintoutEntries {
  std::uint32_t version;
  // WritePrintoutPdf: the bytes rendered on this machine's paper into a new file at path.
  bool (*write_pdf)(const char* bytes, std::size_t size, const char* path);
  // CupsDestinationReady: the named destination, or the default one for an empty name.
  bool (*cups_destination_ready)(const char* name);
  // SendCupsJob: true when the destination has taken the PDF file as one job.
  bool (*send_cups_job)(const char* name, const char* pdf_path);
};

// The module's only exported C function returns its table.
inline constexpr const char* kPrintoutEntriesFunction = "zifra_printout_entries";
using PrintoutEntriesFunction = const PrintoutEntries* (*)();

inline constexpr const char* kPrintoutModuleFile = "zifra-printout.so";

}  // namespace zifra::platform::host
