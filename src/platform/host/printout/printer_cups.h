// A CUPS destination behind LPT1: whether it takes a job now, and a PDF file sent to it as one
// job. Short time-outs keep a missing or silent server from holding the program up.
#pragma once

#include <string>

namespace zifra::platform::host {

// The named destination, or the default one for an empty name: false when there is no server,
// no such destination, or it is stopped or does not accept jobs.
bool CupsDestinationReady(const std::string& name);

// True when the destination has taken the file as a job.
bool SendCupsJob(const std::string& name, const std::string& pdf_path);

}  // namespace zifra::platform::host
