// What the children of the suite share after fork: the environment changed and the command run.
#pragma once

#include <string>
#include <vector>

#include "e2e/x11/display_server.h"

namespace zifra::test {

// Sets (or, for an empty value, unsets) the variables and runs argv; never returns.
[[noreturn]] void ExecWith(std::vector<std::string> argv, const Environment& environment);

}  // namespace zifra::test
