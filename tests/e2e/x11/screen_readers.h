// How each terminal's screen is read back: xterm by its media copy, kitty by its remote control,
// the others by a picture of the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "e2e/x11/shown_screen.h"
#include "e2e/x11/terminal_session.h"
#include "platform/devices.h"

namespace zifra::test {

class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // Every difference between what the terminal shows now and the buffer, at most a few.
  // A picture shows the cursor where the program puts it.
  virtual std::vector<std::string> Differences(const platform::ScreenBuffer& screen,
                                               const platform::HardwareCursor& cursor) = 0;
};

// xterm prints its screen with attributes (ESC [ i) through its printerCommand into
// folder/print.
std::unique_ptr<ScreenReader> XtermPrintReader(const TerminalSession& session,
                                               const std::string& folder);
// kitty's remote control on its socket: get-text with ANSI attributes, spoken directly.
std::unique_ptr<ScreenReader> KittyTextReader(const std::string& socket);
// Waits until the terminal shows the screen and goes on showing it for a moment: the program
// drops keys typed while it draws, and the screen before a key may be the same as after it.
// The differences that remain when it does not.
std::vector<std::string> SettledDifferences(ScreenReader& reader,
                                            const platform::ScreenBuffer& screen,
                                            const platform::HardwareCursor& cursor);

std::unique_ptr<ScreenReader> PictureReader(const DisplayServer& server,
                                            const TerminalSession& session);

}  // namespace zifra::test
