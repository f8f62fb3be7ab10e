/*
 * Carries printed bytes to a destination whose kind is fixed at construction. Raw and pipe targets
 * pass bytes to writer_ as Write receives them, while PDF and CUPS targets gather them in job_ and
 * do the real work in EndList. A caller brackets each list with BeginList and EndList, and the
 * flags set there go to the writer with the bytes. After EndList, list_file_ names the file the
 * list went to, or is empty.
 */
#include "platform/host/printer/printer.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/printer/pdf_files.h"

namespace zifra::platform::host {

HostPrinter::HostPrinter(std::string_view destination, PrinterWaits waits,
                         PrintoutServices printout)
    : target_(ParsePrinterTarget(destination)),
      waits_(std::move(waits)),
      printout_(std::move(printout)) {}

// The first test matters because calling an empty std::function throws.
bool HostPrinter::PrintoutAvailable() const {
  return printout_.available && printout_.available();
}

bool HostPrinter::OpenRaw() {
  if (writer_.Attached()) return true;
  if (target_.where.empty()) return false;
  // Never blocks: a FIFO without a reader is a printer that is not ready.
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  // A file is created when it does not exist yet, a missing device is not.
  if (!target_.where.starts_with("/dev/")) flags |= O_CREAT;
  // For a FIFO that nobody reads, this open fails at once, so Status reports not ready and SendRaw
  // a write fault. A later call tries again.
  int fd = open(target_.where.c_str(), flags, 0644);
  if (fd < 0) return false;
  writer_.Attach(fd);
  return true;
}

int HostPrinter::SendRaw(std::string_view bytes) {
  if (!OpenRaw()) return kWriteFault;
  return writer_.Send(bytes, in_list_, in_list_ && abortable_);
}

int HostPrinter::EndRaw(bool complete) {
  if (complete) {
    int result = SendRaw({});
    struct stat info {};
    // Only a regular file is reported as the list's file; for a device or a FIFO list_file_ stays
    // empty.
    if (result == 0 && stat(target_.where.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      list_file_ = target_.where;
    }
    return result;
  }
  // A list cut short leaves its unfinished line unsent.
  writer_.Drop();
  return 0;
}

// The command starts with the first bytes of a list, not in Status or BeginList, and later writes
// reuse it while it runs.
int HostPrinter::SendPiped(std::string_view bytes) {
  if (!command_.Running()) {
    int fd = command_.Start(target_.where);
    if (fd < 0) return kWriteFault;
    writer_.Attach(fd);
  }
  int result = writer_.Send(bytes, in_list_, in_list_ && abortable_);
  if (result == kWriteFault) command_.Kill();
  return result;
}

int HostPrinter::EndPiped(bool complete) {
  if (!complete) {
    // Ended before its input does, the command sends no job.
    writer_.Close();
    command_.Kill();
    return 0;
  }
  bool sent = command_.Running() && writer_.Send({}, false, false) == 0;
  writer_.Close();
  return sent && command_.Finish(waits_) ? 0 : kWriteFault;
}

int HostPrinter::SavePdf() {
  if (!PrintoutAvailable()) return kWriteFault;
  // The name written may differ from the target: if liste.pdf is taken, the list may go to
  // liste-2.pdf, and that is what ListFile then gives.
  list_file_ = RenderToNewPdf(job_, target_.where, printout_.render_pdf);
  return list_file_.empty() ? kWriteFault : 0;
}

int HostPrinter::SendToCups() {
  if (!PrintoutAvailable() || !printout_.render_pdf || !printout_.send_cups_job) {
    return kWriteFault;
  }
  // Lives until the function returns, so the PDF is still there while send_cups_job runs and is
  // removed on success and failure alike.
  TemporaryPdf file;
  if (file.Path().empty() || !printout_.render_pdf(job_, file.Path())) return kWriteFault;
  // The screen is shown before the server is asked, which may take a moment.
  waits_.wait(-1, 0, 0);
  return printout_.send_cups_job(target_.where, file.Path()) ? 0 : kWriteFault;
}

int HostPrinter::Write(std::string_view bytes) {
  switch (target_.kind) {
    case PrinterKind::kRaw:
      return SendRaw(bytes);
    case PrinterKind::kPipe:
      return SendPiped(bytes);
    case PrinterKind::kPdf:
    case PrinterKind::kCups:
      // Nothing can fail yet; rendering and sending errors come out of EndList.
      job_.append(bytes);
      return 0;
  }
  return kWriteFault;
}

std::uint8_t HostPrinter::Status() {
  bool ready = false;
  switch (target_.kind) {
    case PrinterKind::kRaw:
      // Asking for the status really opens the target, which may create the file, and keeps it
      // open for the writes that follow.
      ready = OpenRaw();
      break;
    case PrinterKind::kPipe:
      ready = !target_.where.empty();
      break;
    case PrinterKind::kPdf:
      ready = PrintoutAvailable() && CanCreateBeside(target_.where);
      break;
    case PrinterKind::kCups:
      ready = PrintoutAvailable() && printout_.cups_ready && printout_.cups_ready(target_.where);
      break;
  }
  return ready ? kReady : kNotReady;
}

void HostPrinter::BeginList(bool abortable) {
  in_list_ = true;
  abortable_ = abortable;
}

int HostPrinter::EndList(bool complete) {
  // Cleared before the last bytes go out, so that the final SendRaw in EndRaw is neither in a list
  // nor abortable.
  in_list_ = false;
  list_file_.clear();
  int result = 0;
  switch (target_.kind) {
    case PrinterKind::kRaw:
      result = EndRaw(complete);
      break;
    case PrinterKind::kPipe:
      result = EndPiped(complete);
      break;
    case PrinterKind::kPdf:
      result = complete ? SavePdf() : 0;
      break;
    case PrinterKind::kCups:
      result = complete ? SendToCups() : 0;
      break;
  }
  // Emptied after a failed or cut short list too, or its bytes would be printed again at the head
  // of the next one.
  job_.clear();
  return result;
}

void HostPrinter::WriteControl(std::uint8_t value) {
  if (target_.kind != PrinterKind::kRaw) return;
  std::string port = ParallelPortOf(target_.where);
  if (port.empty()) return;
  int fd = open(port.c_str(), O_RDWR | O_CLOEXEC);
  // Without the parallel port driver the reset pulse is skipped.
  if (fd < 0) return;
  // The ppdev driver wants the port claimed before its registers are written, and the release lets
  // other drivers use it again.
  if (ioctl(fd, PPCLAIM) == 0) {
    unsigned char control = value;
    ioctl(fd, PPWCONTROL, &control);
    ioctl(fd, PPRELEASE);
  }
  close(fd);
}

}  // namespace zifra::platform::host
