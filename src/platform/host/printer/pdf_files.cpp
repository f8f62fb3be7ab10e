/*
 * Finds places for PDFs beside files that may already be there. RenderToNewPdf tries numbered
 * names until the renderer succeeds, while TemporaryPdf ties a private folder to the lifetime of
 * an object. CanCreateBeside only asks about the folder and creates nothing.
 */
#include "platform/host/printer/pdf_files.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/host/printer/destination.h"

namespace zifra::platform::host {
namespace {

// Enough for years of printing into one folder; past it something is wrong there.
constexpr int kMostNames = 100'000;

// lstat does not follow links, so a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string RenderToNewPdf(std::string_view printer_bytes, const std::string& path,
                           const PdfRenderer& render) {
  if (!render) return {};
  for (int n = 1; n <= kMostNames; ++n) {
    std::string name = NumberedPdfName(path, n);
    if (Exists(name)) continue;
    if (render(printer_bytes, name)) return name;
    // Only a name that someone took meanwhile is worth another try.
    if (!Exists(name)) return {};
  }
  return {};
}

TemporaryPdf::TemporaryPdf() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (directory / "zifra-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  // Set only once mkdtemp has succeeded, since an empty folder_ tells the destructor that there is
  // nothing to remove.
  folder_ = pattern;
  path_ = folder_ + "/liste.pdf";
}

TemporaryPdf::~TemporaryPdf() {
  if (folder_.empty()) return;
  // rmdir removes only an empty folder, so the file goes first.
  unlink(path_.c_str());
  rmdir(folder_.c_str());
}

bool CanCreateBeside(const std::string& path) {
  std::filesystem::path directory = std::filesystem::path(path).parent_path();
  if (directory.empty()) directory = ".";
  return access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace zifra::platform::host
