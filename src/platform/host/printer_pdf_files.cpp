/*
 * Hands out names for PDFs by creating the files, so a caller gets the path of an empty file that
 * already exists. ReservePdfName counts upwards beside the wanted path, TemporaryPdf takes a
 * random name, and removing the files is left to the caller.
 */
#include "platform/host/printer_pdf_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/host/printer_destination.h"

namespace zifra::platform::host {
namespace {

// Enough for years of printing into one folder; past it something is wrong there.
constexpr int kMostNames = 100'000;

}  // namespace

std::string ReservePdfName(const std::string& path) {
  for (int n = 1; n <= kMostNames; ++n) {
    std::string name = NumberedPdfName(path, n);
    // O_EXCL makes the test and the creation one step, so two processes cannot both be given the
    // same name.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    // Only a taken name leads to the next number; an error such as a missing folder would meet
    // every name alike.
    if (errno != EEXIST) return {};
  }
  return {};
}

std::string TemporaryPdf() {
  const char* directory = std::getenv("TMPDIR");
  std::string pattern =
      std::string(directory && *directory ? directory : "/tmp") + "/zifra-XXXXXX.pdf";
  // The 4 is the length of ".pdf", which mkstemps leaves alone while it fills in the X's before
  // it; the two have to change together.
  int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

bool CanCreateBeside(const std::string& path) {
  std::filesystem::path directory = std::filesystem::path(path).parent_path();
  if (directory.empty()) directory = ".";
  return access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace zifra::platform::host
