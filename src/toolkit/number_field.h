// The number input field: a whole decimal number typed behind a label.
#pragma once

#include <cstdint>
#include <string_view>

namespace zifra::toolkit {

// The field colours, handed over at start-up from the colour scheme.
struct InputColors {
  int label_fg = 15, label_bg = 7;
  int fg = 15, bg = 1;
  int fresh_bg = 2;
};
InputColors& InputFieldColors();

std::int32_t EditNumber(int column, int row, int digits, std::string_view label,
                        std::string_view help, long double initial, bool is_signed);

}  // namespace zifra::toolkit
