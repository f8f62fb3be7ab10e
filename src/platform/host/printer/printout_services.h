// What PDF and CUPS destinations need of the printout module.
#pragma once

#include <functional>
#include <string>

#include "platform/host/printer/pdf_files.h"

namespace zifra::platform::host {

struct PrintoutServices {
  // Whether PDF and CUPS printing can be done here at all; asked before each of the others.
  std::function<bool()> available;
  PdfRenderer render_pdf;
  // The named destination, or the default one for an empty name, takes a job now.
  std::function<bool(const std::string& name)> cups_ready;
  // True when the destination has taken the PDF file as one job.
  std::function<bool(const std::string& name, const std::string& pdf_path)> send_cups_job;
};

}  // namespace zifra::platform::host
