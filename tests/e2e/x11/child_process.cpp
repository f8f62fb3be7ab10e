/*
 * Changes the environment of the calling process and then replaces it with the command. execv
 * searches no PATH, so argv[0] must be a path; failure exits with 127.
 */
#include "e2e/x11/child_process.h"

#include <unistd.h>

#include <cstdlib>

namespace zifra::test {

void ExecWith(std::vector<std::string> argv, const Environment& environment) {
  for (const auto& [name, value] : environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  std::vector<char*> args;
  for (std::string& word : argv) args.push_back(word.data());
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

}  // namespace zifra::test
