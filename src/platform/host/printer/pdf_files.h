// The files behind PDF printouts: a list's own file that never overwrites another, and a
// temporary one for a job.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zifra::platform::host {

// Renders the raw bytes of one list into a new PDF file at path; false when it cannot, and when
// path exists already.
using PdfRenderer = std::function<bool(std::string_view printer_bytes, const std::string& path)>;

// Renders into the first of path, path-2, path-3, ... (the number before the ending) that does
// not exist yet; the name written, empty when none could be written.
std::string RenderToNewPdf(std::string_view printer_bytes, const std::string& path,
                           const PdfRenderer& render);

// A folder of its own in the temporary directory for one PDF, removed with it at the end.
class TemporaryPdf {
 public:
  TemporaryPdf();
  ~TemporaryPdf();
  TemporaryPdf(const TemporaryPdf&) = delete;
  TemporaryPdf& operator=(const TemporaryPdf&) = delete;

  // Where the PDF goes; empty when no folder could be made.
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// Whether a new file can be created where path lies.
bool CanCreateBeside(const std::string& path);

}  // namespace zifra::platform::host
