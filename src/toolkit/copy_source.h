// What Ctrl-Ins copies: the value in focus of the screen shown, else the screen's 25 lines.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/text.h"

namespace zifra::toolkit {

// The value in focus as the screen writes it (CP437).
using ValueInFocus = std::function<Text()>;

// A screen with a value in focus names it while it is shown; screens opened meanwhile without
// one of their own copy the same value.
class CopySource {
 public:
  explicit CopySource(ValueInFocus value);
  ~CopySource();
  CopySource(const CopySource&) = delete;
  CopySource& operator=(const CopySource&) = delete;
};

// Puts the value in focus, else the screen's lines, on the clipboard and posts the note that
// says so.
void CopyInFocus();
void ResetCopySources();

}  // namespace zifra::toolkit
