// The program's version, from the build's project version: the about screen, --version and the
// package all carry this one.
#pragma once

#include <string_view>

namespace zifra::platform {

inline constexpr std::string_view kVersion = ZIFRA_VERSION;

}  // namespace zifra::platform
