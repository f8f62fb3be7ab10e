/*
 * Asks the CUPS server about one destination or hands it a file, each call over a connection of
 * its own. Both entry points connect, find the destination and then act, and a null at either step
 * ends in false. The connection is declared before the destination, so the destination is freed
 * first.
 */
#include "platform/host/printout/printer_cups.h"

#include <cups/cups.h>

#include <memory>
#include <string_view>

namespace zifra::platform::host {
namespace {

// The connection limit is in milliseconds and the answer limit in seconds, as the two CUPS calls
// take them.
constexpr int kConnectMs = 3000;
constexpr double kAnswerSeconds = 5.0;
// IPP's printer-state for a stopped printer.
constexpr std::string_view kStopped = "5";

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestFree {
  // The count is 1 because Find gives a single destination, not an array.
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFree>;

// A server that does not answer in time makes the call fail instead of waiting on.
int GiveUp(http_t*, void*) {
  return 0;
}

Connection Connect() {
  Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               kConnectMs, nullptr));
  // The limit given to httpConnect2 covers connecting only; later requests need this one.
  if (http) httpSetTimeout(http.get(), kAnswerSeconds, GiveUp, nullptr);
  return http;
}

Destination Find(http_t* http, const std::string& name) {
  return Destination(cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(), nullptr));
}

std::string_view Option(const cups_dest_t& dest, const char* option) {
  const char* value = cupsGetOption(option, dest.num_options, dest.options);
  return value ? value : "";
}

}  // namespace

bool CupsDestinationReady(const std::string& name) {
  Connection http = Connect();
  if (!http) return false;
  Destination dest = Find(http.get(), name);
  if (!dest) return false;
  // Option gives an empty text for a missing attribute, so a destination that reports neither
  // counts as ready.
  return Option(*dest, "printer-state") != kStopped &&
         Option(*dest, "printer-is-accepting-jobs") != "false";
}

bool SendCupsJob(const std::string& name, const std::string& pdf_path) {
  Connection http = Connect();
  if (!http) return false;
  Destination dest = Find(http.get(), name);
  if (!dest) return false;
  cups_option_t* options = nullptr;
  int count = cupsAddOption("document-format", "application/pdf", 0, &options);
  // The found destination's own name is used, since the name asked for is empty when the default
  // one is meant.
  int job = cupsPrintFile2(http.get(), dest->name, pdf_path.c_str(), "ZIFRA", count, options);
  cupsFreeOptions(count, options);
  // CUPS gives the new job's number, or 0 when it failed.
  return job > 0;
}

}  // namespace zifra::platform::host
