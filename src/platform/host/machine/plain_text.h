// The small text handling of the words that settings and configuration files hold.
#pragma once

#include <string>
#include <string_view>

namespace zifra::platform::host {

// text without the blanks at its ends.
std::string_view Trimmed(std::string_view text);
// text with the ASCII capitals made small; other bytes as they are.
std::string Lowered(std::string_view text);

}  // namespace zifra::platform::host
