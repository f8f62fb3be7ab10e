// PAPERSIZE set for the length of a test and put back as it was afterwards.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace zifra::test {

class PaperVariable {
 public:
  explicit PaperVariable(const char* value) {
    if (const char* before = getenv("PAPERSIZE")) saved_ = before;
    setenv("PAPERSIZE", value, 1);
  }
  ~PaperVariable() {
    if (saved_) {
      setenv("PAPERSIZE", saved_->c_str(), 1);
    } else {
      unsetenv("PAPERSIZE");
    }
  }
  PaperVariable(const PaperVariable&) = delete;
  PaperVariable& operator=(const PaperVariable&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace zifra::test
