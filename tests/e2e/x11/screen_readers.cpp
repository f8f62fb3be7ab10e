/*
 * Reads back what a terminal shows in three ways and lists where it differs from an expected
 * screen buffer. Two readers fetch the screen as ANSI text and compare it cell by cell after
 * parsing, while the third compares a photograph of the window. An empty list means a match, and a
 * failed reading is reported as a difference too, so the polling in SettledDifferences simply
 * tries it again. Readers made from a session or a server keep references to them, so these must
 * outlive the reader.
 */
#include "e2e/x11/screen_readers.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cp437.h"

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

class XtermPrint final : public ScreenReader {
 public:
  XtermPrint(const TerminalSession& session, std::string folder)
      : session_(session), print_(std::move(folder) + "/print") {}

  std::vector<std::string> Differences(const platform::ScreenBuffer& screen,
                                       const platform::HardwareCursor&) override {
    // A print left from the previous reading would end the wait below at once and be compared in
    // place of the present screen.
    std::filesystem::remove(print_);
    // Print screen; the printer command renames its file once complete.
    if (!session_.WriteToTerminal("\x1b[i")) return {"cannot write to " + session_.Tty()};
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(print_) && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(print_);
    std::stringstream text;
    text << in.rdbuf();
    // Also the way a timeout ends: without the file the stream fails to open and the text stays
    // empty.
    if (text.str().empty()) return {"xterm printed nothing"};
    return CellDifferences(ParseAnsiScreen(text.str()), screen,
                           CellCheck{.colour_tolerance = 0x30, .blink = true});
  }

 private:
  const TerminalSession& session_;
  std::string print_;
};

// The string value of "data" in kitty's JSON answer, as UTF-8.
std::string JsonData(const std::string& answer) {
  std::size_t at = answer.find("\"data\"");
  if (at == std::string::npos) return {};
  // Goes past the colon first, so that the quote found is the one that opens the value and not the
  // one that closes the key.
  at = answer.find('"', answer.find(':', at));
  std::string value;
  for (std::size_t i = at + 1; i < answer.size() && answer[i] != '"'; ++i) {
    if (answer[i] != '\\') {
      value += answer[i];
      continue;
    }
    // Taking the character after the backslash here keeps an escaped quote from ending the loop.
    char escaped = answer[++i];
    switch (escaped) {
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case 'u': {
        char32_t code = static_cast<char32_t>(std::stoul(answer.substr(i + 1, 4), nullptr, 16));
        i += 4;
        if (code >= 0xD800 && code <= 0xDBFF && answer.compare(i + 1, 2, "\\u") == 0) {
          char32_t low = static_cast<char32_t>(std::stoul(answer.substr(i + 3, 4), nullptr, 16));
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
        AppendUtf8(value, code);
        break;
      }
      // The quote, the backslash and the slash stand for themselves.
      default:
        value += escaped;
    }
  }
  return value;
}

class KittyText final : public ScreenReader {
 public:
  explicit KittyText(std::string socket) : socket_(std::move(socket)) {}

  std::vector<std::string> Differences(const platform::ScreenBuffer& screen,
                                       const platform::HardwareCursor&) override {
    std::string answer =
        Ask(R"({"cmd":"get-text","version":[0,26,5],"payload":{"extent":"screen","ansi":true}})");
    // Accepts the answer with or without a space after the colon. The error texts of Ask contain
    // neither form and so end up in the reported difference.
    if (answer.find("\"ok\": true") == std::string::npos &&
        answer.find("\"ok\":true") == std::string::npos) {
      return {"kitty's remote control answered: " + answer};
    }
    // kitty 0.26 keeps no blink attribute.
    return CellDifferences(ParseAnsiScreen(JsonData(answer)), screen,
                           CellCheck{.colour_tolerance = 0, .blink = false});
  }

 private:
  // Opens a new connection for each command and returns either the raw answer or a sentence saying
  // what failed.
  std::string Ask(const std::string& command) const {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd);
      return "no connection to " + socket_;
    }
    // The command travels as a device control string, from ESC P to ESC \. The answer ends with
    // the same terminator, which cannot occur earlier because the JSON inside escapes its control
    // characters.
    std::string request = "\x1bP@kitty-cmd" + command + "\x1b\\";
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
      close(fd);
      return "the command could not be sent";
    }
    std::string answer;
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (answer.find("\x1b\\") == std::string::npos && Clock::now() < deadline) {
      pollfd wait{fd, POLLIN, 0};
      // Waits in slices of 100 ms, so that a silent kitty cannot hold the loop past its deadline.
      if (poll(&wait, 1, 100) <= 0) continue;
      char buffer[65536];
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return answer;
  }

  std::string socket_;
};

// The one reader here that uses the cursor, since a photograph shows it along with the text.
class WindowPicture final : public ScreenReader {
 public:
  WindowPicture(const DisplayServer& server, const TerminalSession& session)
      : server_(server), session_(session) {}

  std::vector<std::string> Differences(const platform::ScreenBuffer& screen,
                                       const platform::HardwareCursor& cursor) override {
    Picture picture = server_.Photograph(session_.Window());
    if (picture.pixels.empty()) return {"the window cannot be photographed"};
    return PictureDifferences(picture, screen, cursor, grid_);
  }

 private:
  const DisplayServer& server_;
  const TerminalSession& session_;
  // Empty at first and handed to each comparison, so whatever is stored in it lasts from one
  // photograph to the next.
  std::optional<PictureGrid> grid_;
};

}  // namespace

std::unique_ptr<ScreenReader> XtermPrintReader(const TerminalSession& session,
                                               const std::string& folder) {
  return std::make_unique<XtermPrint>(session, folder);
}

std::unique_ptr<ScreenReader> KittyTextReader(const std::string& socket) {
  return std::make_unique<KittyText>(socket);
}

std::unique_ptr<ScreenReader> PictureReader(const DisplayServer& server,
                                            const TerminalSession& session) {
  return std::make_unique<WindowPicture>(server, session);
}

std::vector<std::string> SettledDifferences(ScreenReader& reader,
                                            const platform::ScreenBuffer& screen,
                                            const platform::HardwareCursor& cursor) {
  constexpr auto kSettle = std::chrono::milliseconds(200);
  auto deadline = Clock::now() + std::chrono::seconds(8);
  // The maximum stands for "does not match at present"; any other value is when the present run of
  // matches began.
  auto matched_since = Clock::time_point::max();
  std::vector<std::string> differences;
  do {
    differences = reader.Differences(screen, cursor);
    if (!differences.empty()) {
      // One mismatch starts the count afresh: with matches at 0 and 40 ms, a mismatch at 60 and
      // matches from 80 on, the earliest return is at 280 ms.
      matched_since = Clock::time_point::max();
    } else if (matched_since == Clock::time_point::max()) {
      matched_since = Clock::now();
    } else if (Clock::now() - matched_since >= kSettle) {
      return differences;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < deadline);
  // The last reading decides after the deadline, so a match that began less than 200 ms before
  // still counts. The deadline is looked at only between readings, and a slow one can overrun it.
  return differences;
}

}  // namespace zifra::test
