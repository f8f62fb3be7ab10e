// The X selections as a desktop's programs use them: the test offers text as the primary
// selection (what a middle click or Shift-Insert pastes) and reads the clipboard back.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

struct _XDisplay;

namespace zifra::test {

class PrimarySelection {
 public:
  // Owns the primary selection on display with text (UTF-8) until destroyed.
  PrimarySelection(const std::string& display, std::string text);
  ~PrimarySelection();
  PrimarySelection(const PrimarySelection&) = delete;
  PrimarySelection& operator=(const PrimarySelection&) = delete;
  bool Owned() const { return owned_; }

 private:
  void Serve();

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  std::string text_;
  bool owned_ = false;
  std::atomic<bool> stop_{false};
  std::thread server_;
};

// The clipboard's text (UTF-8); empty when no one owns it or it does not answer in time.
std::optional<std::string> ClipboardText(const std::string& display);
// The same of the primary selection, what a terminal's own selection of text sets.
std::optional<std::string> PrimaryText(const std::string& display);

}  // namespace zifra::test
