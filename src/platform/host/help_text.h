// The usage text of --help, in the program's two languages.
#pragma once

#include <string_view>

#include "platform/language.h"

namespace zifra::platform::host {

// UTF-8, every line at most 79 columns wide.
std::string_view HelpText(Language language);

}  // namespace zifra::platform::host
