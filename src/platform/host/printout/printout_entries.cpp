// The module's table: the C++ functions behind the plain C entry points the program calls.
#include "platform/host/printer/printout_entries.h"

#include <string>

#include "platform/host/printout/printer_cups.h"
#include "platform/host/printout/printout_pdf.h"

namespace zifra::platform::host {
namespace {

bool WritePdf(const char* bytes, std::size_t size, const char* path) {
  return WritePrintoutPdf(std::string_view(bytes, size), path);
}

bool CupsReady(const char* name) {
  return CupsDestinationReady(name);
}

bool SendJob(const char* name, const char* pdf_path) {
  return SendCupsJob(name, pdf_path);
}

constexpr PrintoutEntries kEntries{kPrintoutEntriesVersion, WritePdf, CupsReady, SendJob};

}  // namespace
}  // namespace zifra::platform::host

extern "C" __attribute__((visibility("default"))) const zifra::platform::host::PrintoutEntries*
zifra_printout_entries() {
  return &zifra::platform::host::kEntries;
}
