// The cells each text of the program may take in any language: its German text's, or the room
// the screen gives it. The build writes the table from the texts of the code.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zifra::platform {

struct MessageBudget {
  std::string_view key;  // UTF-8: the German text, after its context and '\x04' where it has one
  std::size_t cells;
};

std::span<const MessageBudget> MessageBudgets();

}  // namespace zifra::platform
