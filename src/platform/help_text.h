// The usage text of --help in each language, UTF-8, every line at most 79 columns wide.
#pragma once

#include <string_view>

namespace zifra::platform {

extern const std::string_view kGermanHelp;
extern const std::string_view kEnglishHelp;

}  // namespace zifra::platform
