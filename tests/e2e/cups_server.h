// A CUPS server of the test's own: a private configuration and socket in a temporary folder,
// queues whose device is a file, started for the test and ended with it.
#pragma once

#include <sys/types.h>

#include <string>

namespace zifra::test {

class CupsServer {
 public:
  CupsServer();
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // False when the server is not installed or did not come up.
  bool Running() const { return pid_ > 0; }
  // The value for CUPS_SERVER.
  std::string Socket() const { return folder_ + "/cups.sock"; }
  // A queue that writes each job into its own file, accepting and enabled.
  bool AddQueue(const std::string& name);
  // The file the queue's jobs go to.
  std::string Output(const std::string& name) const { return folder_ + "/" + name + ".out"; }
  bool StopQueue(const std::string& name);
  bool RejectJobs(const std::string& name);
  // How many jobs the queue has completed.
  int CompletedJobs(const std::string& name);

 private:
  void End();
  bool Run(const std::string& command);
  bool WriteConfiguration();

  std::string folder_;
  pid_t pid_ = -1;
};

}  // namespace zifra::test
