// The two options every Linux program answers without its terminal, so that they work in a
// pipe: --help and --version, each alone on the command line.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/language.h"

namespace zifra::platform::host {

// The UTF-8 text for standard output that the arguments (argv, the program's name first) ask
// for; nothing when the program starts as usual, with other arguments or more than the option.
std::optional<std::string> OptionText(std::span<char* const> arguments, Language language);

}  // namespace zifra::platform::host
